// This program's dlopen: every call from the program and from the libraries
// it loads (the embedded Firebird engine among them) comes here first; the
// call continues, with its own arguments and return address, in the function
// BuscaIcu::Destino chooses (see core/db/BuscaIcu.h). A jump rather than a
// call, so the C library still sees the original caller (its search folders
// and namespace are taken from the caller's return address).
#include "core/db/BuscaIcu.h"

#if defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__)
asm(R"(
    .text
    .globl dlopen
    .type dlopen, @function
    .p2align 4
dlopen:
    .cfi_startproc
    endbr64
    pushq %rdi
    .cfi_adjust_cfa_offset 8
    pushq %rsi
    .cfi_adjust_cfa_offset 8
    subq $8, %rsp
    .cfi_adjust_cfa_offset 8
    movq 24(%rsp), %rdx
    call DudorerDestinoDlopen
    addq $8, %rsp
    .cfi_adjust_cfa_offset -8
    popq %rsi
    .cfi_adjust_cfa_offset -8
    popq %rdi
    .cfi_adjust_cfa_offset -8
    jmp *%rax
    .cfi_endproc
    .size dlopen, .-dlopen
)");
#endif
