#include "app/register.h"

namespace portna {

void register_drill_windows(WindowRegistry&) {}

}  // namespace portna
