#pragma once

#include <QImage>

#include <vector>

namespace gen_marks {

// All marks at twice their size on a grey ground, index and name under each,
// for checking them by eye.
QImage contact_sheet(const std::vector<QImage>& marks);

}  // namespace gen_marks
