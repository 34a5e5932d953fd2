#include "reports/management/purchases/FRlComprasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/purchases/ConsultasComprasPer.h"
#include "reports/management/purchases/RelatorioComprasPer.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

TConexao* ConexaoFRlComprasPer() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

} // namespace

TFRlComprasPer::TFRlComprasPer(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlComprasPer"));
    setWindowTitle(QStringLiteral("Compras por Período"));
    const auto par = [this](const QString& rotulo, QLineEdit*& codigo, const char* nomeCodigo, QLineEdit*& mostra,
                            const char* nomeMostra, int tamanho) {
        codigo = new QLineEdit(this);
        codigo->setObjectName(QString::fromLatin1(nomeCodigo));
        codigo->setMaxLength(tamanho);
        Coloca(rotulo, codigo);
        mostra = new QLineEdit(this);
        mostra->setObjectName(QString::fromLatin1(nomeMostra));
        mostra->setReadOnly(true);
        mostra->setFocusPolicy(Qt::NoFocus);
        Coloca(QString(), mostra);
    };
    par(QStringLiteral("Grupo"), CodGrupo, "CodGrupo", MostraGrupo, "MostraGrupo", 3);
    par(QStringLiteral("Forncedor"), CodFornec, "CodFornec", MostraFornec, "MostraFornec", 6);
    CkAgrupGrade = new QCheckBox(QStringLiteral("Agrupar Grade"), this);
    CkAgrupGrade->setObjectName(QStringLiteral("CkAgrupGrade"));
    Coloca(QString(), CkAgrupGrade);
    CKTotMvGeral = new QCheckBox(QStringLiteral("Somente produtos com movimentos de entrada"), this);
    CKTotMvGeral->setObjectName(QStringLiteral("CKTotMvGeral"));
    CKTotMvGeral->setChecked(true);
    Coloca(QString(), CKTotMvGeral);
    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QStringLiteral("  Tipo  "),
                             {QStringLiteral("Analítico"), QStringLiteral("Sintético")},
                             {QStringLiteral("A"), QStringLiteral("S")}, this, 2);
    RgTipo->DefineValor(QStringLiteral("A"));
    Coloca(QString(), RgTipo);

    int decQtde = 0, decValor = 2;
    if (TConexao* conexao = ConexaoFRlComprasPer()) {
        ConsultasComprasPer::PDecimaisEntrada(conexao, decQtde, decValor);
    }
    MascaraQtde = FMascaraDecimais(10, decQtde);
    MascaraValor = FMascaraDecimais(10, decValor);
}

// The ledger box keeps its state, as the layout choice does.
void TFRlComprasPer::PLimpaCampos()
{
    const bool mvGeral = CKTotMvGeral && CKTotMvGeral->isChecked();
    if (CodGrupo) {
        CodGrupo->clear();
        MostraGrupo->clear();
        CodFornec->clear();
        MostraFornec->clear();
        CkAgrupGrade->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (CKTotMvGeral)
        CKTotMvGeral->setChecked(mvGeral);
}

bool TFRlComprasPer::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        if ((w == CodGrupo && !CodGrupoExit2()) || (w == CodFornec && !CodFornecExit2()))
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlComprasPer::CodGrupoExit2()
{
    if (CodGrupo->text().trimmed().isEmpty()) {
        MostraGrupo->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodGrupo->text().trimmed(), 3);
    const QString nome = FDescricaoGrupoProduto(codigo);
    if (!FGrupoProdutoCadastrado(codigo)) {
        MsgInformacao(QStringLiteral("Grupo não cadastrado!"));
        CodGrupo->clear();
        MostraGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    CodGrupo->setText(codigo);
    MostraGrupo->setText(nome);
    return true;
}

bool TFRlComprasPer::CodFornecExit2()
{
    if (CodFornec->text().trimmed().isEmpty()) {
        MostraFornec->clear();
        return true;
    }
    const QString codigo = ZeroEsquerda(CodFornec->text().trimmed(), 6);
    if (!ConsultasComprasPer::FFornecedorExiste(ConexaoFRlComprasPer(), codigo)) {
        MsgInformacao(QStringLiteral("Fornecedor não cadastrado!"));
        CodFornec->clear();
        MostraFornec->clear();
        CodFornec->setFocus();
        return false;
    }
    CodFornec->setText(codigo);
    MostraFornec->setText(ConsultasComprasPer::FNomeFornecedor(ConexaoFRlComprasPer(), codigo));
    return true;
}

// The group is checked again only when it was confirmed with Enter.
bool TFRlComprasPer::ValidaFiltrosProprios() { return CodFornecExit2(); }

TOpcoesComprasPer TFRlComprasPer::Opcoes() const
{
    TOpcoesComprasPer o;
    o.Filtro.Empresa = CodEmpresaIni->text();
    o.Filtro.DataIni = DataIni->DataValor();
    o.Filtro.DataFim = DataFim->DataValor();
    o.Filtro.Fornecedor = CodFornec->text();
    o.Filtro.Grupo = CodGrupo->text();
    o.Filtro.AgrupaGrade = CkAgrupGrade->isChecked();
    o.Filtro.SoNoEstoque = CKTotMvGeral->isChecked();
    o.TextoIni = DataIni->text();
    o.TextoFim = DataFim->text();
    o.NomeFornec = MostraFornec->text();
    o.NomeGrupo = MostraGrupo->text();
    o.Sintetico = RgTipo->Valor() == QLatin1String("S");
    o.MascaraQtde = MascaraQtde;
    o.MascaraValor = MascaraValor;
    return o;
}

void TFRlComprasPer::PImprime()
{
    TRelatorioComprasPer(*this, Opcoes(), [](const QString& texto) { MsgInformacao(texto); }).PImprime();
}
