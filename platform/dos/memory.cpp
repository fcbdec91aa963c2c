// gcc may call these on its own, for clearing and copying records, even in
// freestanding code; there is no C library to supply them.

#include <stddef.h>

extern "C" __attribute__((used)) void* memset(void* destination, int value, size_t size)
{
    // rep stosb writes through `cursor`, which cppcheck does not see.
    // cppcheck-suppress constVariablePointer
    void* cursor = destination;
    asm volatile("rep stosb" : "+D"(cursor), "+c"(size) : "a"(value) : "memory");
    return destination;
}

extern "C" __attribute__((used)) void* memcpy(void* destination, const void* source, size_t size)
{
    // rep movsb, likewise.
    // cppcheck-suppress constVariablePointer
    void* cursor = destination;
    asm volatile("rep movsb" : "+D"(cursor), "+S"(source), "+c"(size) : : "memory");
    return destination;
}
