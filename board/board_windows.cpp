#include "app/register.h"

namespace portna {

void register_board_windows(WindowRegistry&) {}

}  // namespace portna
