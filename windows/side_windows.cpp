#include "app/register.h"

namespace portna {

void register_side_windows(WindowRegistry&) {}

}  // namespace portna
