// real_math_dos.cpp — extended sine and cosine by the x87's own fsin and fcos.
#include "platform/real_math.h"

long double ExtendedSine(long double radians) {
    asm("fsin" : "+t"(radians));
    return radians;
}

long double ExtendedCosine(long double radians) {
    asm("fcos" : "+t"(radians));
    return radians;
}
