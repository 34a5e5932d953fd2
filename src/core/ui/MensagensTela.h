#pragma once

// The message service of a program with screens (core/Mensagens.h): message
// boxes, modal dialogs run with exec(), file and colour choosers and value
// prompts, and the way a TGravadorMensagens drives a dialog in a test. The
// program, the test programs and the benchmarks call it once at start;
// without a QApplication the boxes and choosers fall back to the plain
// handlers (standard error, the default answer, cancelled).
void InstalaMensagensTela();
