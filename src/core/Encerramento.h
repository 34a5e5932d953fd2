#pragma once

#include "core/Excecoes.h"

class QProcess;

// The program's stop, asked for by a termination signal. Long operations
// (a loop over thousands of rows inside one transaction) look at it and give
// up by raising EEncerramento, so that their transaction is rolled back
// whole and the program can end in order.

// Marks the stop as asked for. Safe from any thread.
void PedeEncerramento();
bool EncerramentoPedido();

// Raised by PVerificaEncerramento when the stop was asked for.
class EEncerramento : public Exception
{
public:
    EEncerramento();
};

// Raises EEncerramento when the stop was asked for; for the loops of long
// writes, once per row or per step.
void PVerificaEncerramento();

// Termination signals are kept blocked in every thread of the program (see
// the shell's signal handling); a child process inherits that across exec.
// Called on a QProcess before it starts, the child gets them back.
void LiberaSinaisNoFilho(QProcess& processo);
