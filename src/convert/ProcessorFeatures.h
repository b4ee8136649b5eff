// What the processor can do, as the C library found when the program started. Asking the processor
// again (cpuid) costs tens of microseconds a time under a hypervisor, and the compiler's own ways
// of choosing code by processor (__builtin_cpu_supports, target_clones) ask it at every start.
#pragma once

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// AVX2, with the operating system saving its registers.
bool processorHasAvx2(void);
// Carry-less multiplication and SSE 4.1: the CRC's folding.
bool processorHasCarrylessMultiply(void);

#ifdef __cplusplus
}
#endif
