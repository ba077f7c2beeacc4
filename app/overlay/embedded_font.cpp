#include "app/overlay/embedded_font.h"

// The assembler copies the file in, so the build needs no generated source and no hex dump of 750 kB.
asm(".section .rodata.velmora_font,\"a\",@progbits\n"
    ".balign 16\n"
    ".globl velmora_font_begin\n"
    ".hidden velmora_font_begin\n"
    "velmora_font_begin:\n"
    ".incbin \"" VELMORA_FONT_FILE "\"\n"
    ".globl velmora_font_end\n"
    ".hidden velmora_font_end\n"
    "velmora_font_end:\n"
    ".previous\n");

extern "C" const uint8_t velmora_font_begin[];
extern "C" const uint8_t velmora_font_end[];

std::span<const uint8_t> EmbeddedFontBytes()
{
    return {velmora_font_begin, static_cast<std::size_t>(velmora_font_end - velmora_font_begin)};
}
