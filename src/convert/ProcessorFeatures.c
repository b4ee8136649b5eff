// C, not C++: the C library's header for this is written for C alone.
#include "convert/ProcessorFeatures.h"

#if defined(__x86_64__) && defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define VATCRAFT_CPU_FEATURES 1
#endif
#endif

#ifdef VATCRAFT_CPU_FEATURES
bool processorHasAvx2(void) { return CPU_FEATURE_ACTIVE(AVX2); }
bool processorHasCarrylessMultiply(void) { return CPU_FEATURE_ACTIVE(PCLMULQDQ) && CPU_FEATURE_ACTIVE(SSE4_1); }
#else
bool processorHasAvx2(void) { return false; }
bool processorHasCarrylessMultiply(void) { return false; }
#endif
