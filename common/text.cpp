#include "text.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

void clear_bounded(char* buffer, int32_t declared_length)
{
    if (buffer && declared_length >= 0)
        buffer[0] = '\0';
}

int32_t write_bounded(char* buffer, int32_t declared_length, const char* format, ...)
{
    if (!buffer || declared_length < 0)
        return 0;
    const size_t size = (size_t)declared_length + 1;
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    // Some runtimes leave a text that exactly fills the buffer unended, or give up on a text
    // that does not fit: the last byte ends the text either way.
    buffer[size - 1] = '\0';
    return (int32_t)strlen(buffer);
}
