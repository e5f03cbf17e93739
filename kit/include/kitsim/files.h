// Test controls of the files that export requests write.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// Every file an export request wrote since the last Reset, in order, as the
// full machine path (a file written twice is listed twice).
KIT_API std::vector<std::wstring> FilesWritten();

}  // namespace kitsim
