/* Export marking of the stand-in's functions (a shared library of its own). */
#pragma once

#if defined(_WIN32)
#  if defined(KIT_BUILDING)
#    define KIT_API __declspec(dllexport)
#  else
#    define KIT_API __declspec(dllimport)
#  endif
#else
#  define KIT_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define KIT_EXTERN_C_BEGIN extern "C" {
#  define KIT_EXTERN_C_END }
#else
#  define KIT_EXTERN_C_BEGIN
#  define KIT_EXTERN_C_END
#endif
