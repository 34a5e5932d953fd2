#include "reports/management/purchases/FRlComprasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/purchases/ConsultasComprasPer.h"
#include "reports/management/purchases/RelatorioComprasPer.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

TConexao* ConexaoFRlComprasPer() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

} // namespace

namespace {
// Rows of the filters, below the frame's own.
const TItemPagina kFiltrosComprasPer[] = {
    {TDefCampo(QStringLiteral("Grupo"), QStringLiteral("CodGrupo")).Tamanho(3), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraGrupo")).SoLeitura(), {1, 1}},
    {TDefCampo(QStringLiteral("Forncedor"), QStringLiteral("CodFornec")).Tamanho(6), {2, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraFornec")).SoLeitura(), {3, 1}},
    {TDefCaixa(QStringLiteral("Agrupar Grade"), QStringLiteral("CkAgrupGrade")), {4, 1}},
    {TDefCaixa(QStringLiteral("Somente produtos com movimentos de entrada"), QStringLiteral("CKTotMvGeral")), {5, 1}},
    {TDefRadio(QStringLiteral("  Tipo  "), QStringLiteral("RgTipo"),
               {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, {QStringLiteral("A"), QStringLiteral("S")})
         .Colunas(2),
     {6, 1}},
};

const TMembroTela<TFRlComprasPer> kMembrosComprasPer[] = {
    {"CodGrupo", &TFRlComprasPer::CodGrupo},         {"MostraGrupo", &TFRlComprasPer::MostraGrupo},
    {"CodFornec", &TFRlComprasPer::CodFornec},       {"MostraFornec", &TFRlComprasPer::MostraFornec},
    {"CkAgrupGrade", &TFRlComprasPer::CkAgrupGrade}, {"CKTotMvGeral", &TFRlComprasPer::CKTotMvGeral},
    {"RgTipo", &TFRlComprasPer::RgTipo},
};
} // namespace

TFRlComprasPer::TFRlComprasPer(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlComprasPer"));
    setWindowTitle(QStringLiteral("Compras por Período"));
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosComprasPer);
    FLigaMembros<TFRlComprasPer>(this, kMembrosComprasPer);
    CKTotMvGeral->setChecked(true);
    RgTipo->DefineValor(QStringLiteral("A"));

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
    return CodigoFiltro(CodGrupo, 3, FNomeGrupoProduto, QStringLiteral("Grupo não cadastrado!"), MostraGrupo)
        .has_value();
}

bool TFRlComprasPer::CodFornecExit2()
{
    const auto nome = [](const QString& codigo) {
        return ConsultasComprasPer::FFornecedorExiste(ConexaoFRlComprasPer(), codigo)
                   ? QVariant(ConsultasComprasPer::FNomeFornecedor(ConexaoFRlComprasPer(), codigo))
                   : QVariant();
    };
    return CodigoFiltro(CodFornec, 6, nome, QStringLiteral("Fornecedor não cadastrado!"), MostraFornec).has_value();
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
