// How the heap of a long-running program gives memory back: blocks from
// 128 KB up come straight from the system and go back to it when freed, and
// the heap's free top is trimmed early. Without this the C library raises
// both limits as large blocks are freed, and a program that once used a
// large temporary buffer keeps its memory for the rest of its run.
#pragma once

namespace tessaro {

// Call once, early in main.
void ReturnFreedMemoryPromptly();

} // namespace tessaro
