// Export marking of the library's public classes and functions.
#pragma once

#if defined(_WIN32)
#  if defined(PLOV2P_BUILDING)
#    define PLOV2P_API __declspec(dllexport)
#  else
#    define PLOV2P_API __declspec(dllimport)
#  endif
#else
#  define PLOV2P_API __attribute__((visibility("default")))
#endif
