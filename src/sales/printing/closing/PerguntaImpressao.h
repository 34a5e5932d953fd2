#pragma once

// Asks how the report `nome` goes out ("Você Deseja?" over `pai`) and
// answers what OpcoesImpressao().OpcaoImpressao then holds: "V" preview,
// "I" print, "C" cancelled (also when closed unanswered).

#include <QString>

class QWidget;
class TConexao;

QString FPerguntaImpressao(QWidget* pai, TConexao* conexao, const QString& nome);
