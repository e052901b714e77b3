/*
 * Shrinks a font size one step at a time until the text fits its room.
 */
#include "text_fit.h"

namespace vermada::window {

int LargestFittingSize(int fullSize, int room, const TextWidth& width)
{
    int size = fullSize;
    while (size > kSmallestFontSize && width(size) > room)
        --size;
    // A fullSize below the floor is raised to it.
    return size < kSmallestFontSize ? kSmallestFontSize : size;
}

} // namespace vermada::window
