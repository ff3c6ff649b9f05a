// real_math_host.cpp — extended-precision sine and cosine by the x87's own fsin and fcos.
#include "platform/real_math.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "the host build needs an x87 (x86 or x86-64) so that sines match the DOS build bit for bit"
#endif

long double ExtendedSine(long double radians) {
    long double result;
    asm("fsin" : "=t"(result) : "0"(radians));
    return result;
}

long double ExtendedCosine(long double radians) {
    long double result;
    asm("fcos" : "=t"(result) : "0"(radians));
    return result;
}
