#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The settings of a register screen (TCadastroPadrao): its table and key, the
// search grid, the texts it answers with and its listing. A register may
// declare them as one table, with designated initializers in this order:
//   const TConfigCadastro kConfigEstados{
//       .NomeTabela = QStringLiteral("ESTADOS"), .OrdemChave = QStringLiteral("ESTADO"),
//       .MsgTabelaVazia = QStringLiteral("Não existe nenhum estado cadastrado !"), ...};
//   Configura(kConfigEstados);
struct TConfigCadastro {
    QString NomeTabela;          // "ESTADOS"
    QString OrdemChave;          // "ESTADO" (key order; the key columns when empty)
    QString OrdemPesquisa;       // grid order (key order when empty)
    QString CampoBusca;          // column the grid's type-ahead searches (empty: no type-ahead)
    bool BuscaPorPrefixo = false; // type-ahead: first row beginning with the upper-cased text (else the nearest)
    QString NomeIntegracao;      // table name of the integration rows ("Estados")
    int LarguraChave = 0;        // > 0: the key is zero-filled to this width
    bool ChaveInteira = false;   // the key must be an integer
    bool PropoeCodigoNaInclusao = false; // Inclusão puts ProximoCod() in the key
    bool TeclaF9Ok = false;      // F9 clicks Ok
    bool ExcluiNaGrade = false;  // Delete in the search grid deletes the row
    bool LimpaOpcaoNoOcioso = true; // the idle state clears Opcao
    bool OciosoSempreNaAtivacao = false; // activation always returns to idle
    bool EstadoSoNivel3 = false; // the idle state clears the state word for level "3" only
    QString MsgTabelaVazia;      // "Não existe nenhum estado cadastrado !"
    QString MsgChaveBranco, MsgChaveInvalida, MsgChaveNaoCadastrada, MsgChaveJaCadastrada;
    QString MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão?");
    QString TituloConfirmaExclusao; // caption of that question (the program's when empty)
    // A failed deletion: this text, a line break and the error in a warning
    // box; when empty, the error alone in an error box.
    QString MsgErroExclusao;
    QString TituloLista;         // "Relatorio Estados"
    QStringList ColunasLista;    // heading lines: {"Estado,000;Aliquota de ICMS,050"}
    int LarguraLista = 77;
    QString NomeRelatorio;       // name the printer settings are saved under (the form name when empty)
    QList<QPair<QString, int>> ColunasDados; // column of the table and its print column, in line order
    QString NomeGrade;           // object name of the search grid ("GridEstados")
    QStringList ColunasGrade;    // columns shown in the grid (all when empty)
    QStringList TitulosGrade;    // their titles
    QList<int> LargurasGrade;    // their widths in pixels (the view's when absent)
};
