/*
 * Runs the realized cash-flow report screen. It offers a pair of branch code and name fields and a
 * date period. Each field is checked when the user presses Enter on it, and all are checked again
 * before printing. TrataTecla sends Enter to the focused field's check and keeps the key when that
 * check fails. ValidaFiltrosProprios requires all four fields and then repeats the checks.
 * PImprime rebuilds and reads the movements inside one transaction, then writes one line per
 * movement followed by the closing lines that TLinhasFluxoRealizado produces.
 */
#include "reports/management/cashflow/FRFluxoCai.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Parametros.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "reports/management/cashflow/ConsultasFluxo.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every read on this screen goes through the connection found under this name. The constructor
// skips loading the branch lists when no connection is found.
TConexao* Conexao() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

} // namespace

// ---------------------------------------------------------------- form

TFRFluxoCai::TFRFluxoCai(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRFluxoCai"));
    setWindowTitle(QStringLiteral("Relatório de Fluxo de Caixa"));
    DefineVariante(TVariante::Enter);
    BtImprimir->setObjectName(QStringLiteral("btImprimir"));
    BtLimpar->setObjectName(QStringLiteral("btNovo"));
    BtLimpar->setText(QStringLiteral("&Novo relatório"));
    BtSair->setObjectName(QStringLiteral("BitBtn3"));
    Title1 = QStringLiteral("FLUXO DE CAIXA REALIZADO");
    ColHeader1 = QStringLiteral("Emp,000;Data,006;Documento,018; TD,035; Num.Ordem,040; Cliente/Fornecedor,055; "
                                "Recebido,100; Pago,117; Historico,134");
    PageWidth = 163;
    // Builds a code field limited to two characters, with its name list beside it, and places both
    // under the given label.
    const auto par = [this](const QString& rotulo, const char* codigo, const char* lista) {
        auto* p = new TCodigoDescricao(this);
        p->Codigo()->setObjectName(QString::fromLatin1(codigo));
        p->Codigo()->setMaxLength(2);
        p->Lista()->setObjectName(QString::fromLatin1(lista));
        Coloca(rotulo, p);
        return p;
    };
    auto* e1 = par(QStringLiteral("Empresa: "), "codempresa", "mostranomeempresa");
    auto* e2 = par(QStringLiteral("a"), "codempresaf", "mostranomeempresaF");
    codempresa = e1->Codigo();
    codempresaf = e2->Codigo();
    dtinicial = new TEditData(this);
    dtinicial->setObjectName(QStringLiteral("dtinicial"));
    Coloca(QStringLiteral("Período: "), dtinicial);
    dtfinal = new TEditData(this);
    dtfinal->setObjectName(QStringLiteral("dtfinal"));
    Coloca(QStringLiteral("a"), dtfinal);
    // Both lists load from the same query, which is why FAbreFiliaisPorNome opens it
    // bidirectional.
    if (TConexao* conexao = Conexao()) {
        auto filiais = ConsultasFluxo::FAbreFiliaisPorNome(conexao);
        e1->Carrega(*filiais->DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
        e2->Carrega(*filiais->DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    }
}

void TFRFluxoCai::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    // Only the first clear sets today's date. Later "new report" clears do not set the dates
    // again.
    if (m_primeiraVez) {
        // A new form proposes today for the whole period.
        m_primeiraVez = false;
        dtinicial->SetData(QDate::currentDate());
        dtfinal->SetData(QDate::currentDate());
    }
    codempresa->setFocus();
}

bool TFRFluxoCai::codigoempresaexit()
{
    // A disabled or empty field passes here. The rule that the field must be filled is in
    // ValidaFiltrosProprios.
    if (!codempresa->isEnabled() || codempresa->text().trimmed().isEmpty())
        return true;
    // The adjusted code is written back below and compared as text with the final code. Texts
    // order by character, so "9" sorts after "10" unless both codes have the same width.
    const QString codigo = ZeroEsquerda(codempresa->text().trimmed(), 2);
    if (!ConsultasFluxo::FFilialExiste(Conexao(), codigo)) {
        MsgAviso(QStringLiteral("Empresa não cadastrada!"), QStringLiteral("Atenção!"));
        codempresa->clear();
        codempresa->setFocus();
        return false;
    }
    codempresa->setText(codigo);
    // The final field's text is compared trimmed, as it stands. When the first code is greater,
    // the first field is cleared.
    if (!codempresaf->text().trimmed().isEmpty() && codigo > codempresaf->text().trimmed()) {
        MsgAviso(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"), QStringLiteral("Aviso"));
        codempresa->clear();
        codempresa->setFocus();
        return false;
    }
    return true;
}

bool TFRFluxoCai::codigoempresaFexit()
{
    if (!codempresaf->isEnabled() || codempresaf->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(codempresaf->text().trimmed(), 2);
    if (!ConsultasFluxo::FFilialExiste(Conexao(), codigo)) {
        MsgAviso(QStringLiteral("Empresa não Cadastrada !"), QStringLiteral("Aviso"));
        codempresaf->clear();
        codempresaf->setFocus();
        return false;
    }
    codempresaf->setText(codigo);
    if (!codempresa->text().trimmed().isEmpty() && codigo < codempresa->text().trimmed()) {
        MsgAviso(QStringLiteral("A  2ª empresa ou filial não pode ser inferior a primeira !"), QStringLiteral("Aviso"));
        codempresaf->clear();
        codempresaf->setFocus();
        return false;
    }
    return true;
}

bool TFRFluxoCai::Verificadata()
{
    // Fills an empty date with the given bound or passes the typed text through CompletaData. It
    // then reports whether the result is a valid date.
    const auto completa = [](TEditData* e, const QString& vazia) {
        if (e->Vazia())
            e->setText(vazia);
        else
            e->setText(CompletaData(e->text()));
        return e->DataValor().isValid();
    };
    // The start date is settled first so the order check compares against a real date. An empty
    // end is filled only after that check, so it cannot fail it.
    if (!completa(dtinicial, QStringLiteral("01/01/1901"))) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        dtinicial->clear();
        dtinicial->setFocus();
        return false;
    }
    // The order check runs only when the end date is filled and valid. On failure it clears the
    // start date, not the end.
    if (!dtfinal->Vazia() && dtfinal->DataValor().isValid() && dtfinal->DataValor() < dtinicial->DataValor()) {
        MsgAviso(QStringLiteral("A Data  Inicial não pode ser maior que a final !"));
        dtinicial->clear();
        dtinicial->setFocus();
        return false;
    }
    if (!completa(dtfinal, QStringLiteral("01/01/2999"))) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        dtfinal->clear();
        dtfinal->setFocus();
        return false;
    }
    return true;
}

bool TFRFluxoCai::TrataTecla(QKeyEvent* evento)
{
    // The field checks run only on Return or Enter, and only while FListaAberta reports false.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == codempresa)
            ok = codigoempresaexit();
        else if (w == codempresaf)
            ok = codigoempresaFexit();
        else if (w == dtinicial || w == dtfinal)
            ok = Verificadata();
        // A failed check returns true without passing the key to the base handler.
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRFluxoCai::ValidaFiltrosProprios()
{
    // All four fields are required here, although the per-field checks let empty fields pass.
    if (codempresa->text().trimmed().isEmpty() || codempresaf->text().trimmed().isEmpty() || dtinicial->Vazia() ||
        dtfinal->Vazia()) {
        MsgAviso(QStringLiteral("Os códigos das empresas inicial e final além do período devem ser informados!"));
        return false;
    }
    // The checks run in order, and && stops at the first failure, which has already shown its
    // message and set focus.
    return codigoempresaexit() && codigoempresaFexit() && Verificadata();
}

void TFRFluxoCai::PImprime()
{
    TConexao* conexao = Conexao();
    // The work rows are the connection's own; the rebuild and the read are
    // one transaction, undone whole when anything fails.
    TTransacao transacao(conexao);
    const QList<TMovimentoRealizado> movimentos =
        FMovimentosRealizados(conexao, codempresa->text(), codempresaf->text(), dtinicial->DataValor(),
                              dtfinal->DataValor());
    transacao.Confirma();
    TSaidaRelatorio& s = IniciaSaida();
    TLinhasFluxoRealizado linhas;
    for (const TMovimentoRealizado& m : movimentos)
        s.Coluna(linhas.Linha(m), 0, true);
    // The closing lines always follow the movement lines. Fechamento is told whether the period
    // had no movements at all.
    for (const QString& l : linhas.Fechamento(movimentos.isEmpty()))
        s.Coluna(l, 0, true);
    FinalizaSaida();
}
