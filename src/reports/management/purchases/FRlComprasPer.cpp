/*
 * A purchases-by-period form. Below the frame's filters it adds a group lookup and a supplier
 * lookup, two check boxes and an analytic or synthetic choice, then reads the entry decimals and
 * both lookup lists when a connection is found. Enter on either code checks that code at once.
 * Printing rechecks the supplier, gathers every field into a TOpcoesComprasPer and hands it to
 * TRelatorioComprasPer, with this form as the report builder.
 */
#include "reports/management/purchases/FRlComprasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/ListasBancarias.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/purchases/ConsultasComprasPer.h"
#include "reports/management/purchases/RelatorioComprasPer.h"
#include "reports/management/station/ConsultaPosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Looked up anew on each call. The constructor treats a null result as no database and then skips
// the decimals and the lists.
TConexao* ConexaoFRlComprasPer() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

} // namespace

namespace {
// Rows of the filters, below the frame's own and the group and supplier
// lookups.
const TItemPagina kFiltrosComprasPer[] = {
    {TDefCaixa(QStringLiteral("Agrupar Grade"), QStringLiteral("CkAgrupGrade")), {0, 1}},
    {TDefCaixa(QStringLiteral("Somente produtos com movimentos de entrada"), QStringLiteral("CKTotMvGeral")), {1, 1}},
    {TDefRadio(QStringLiteral("  Tipo  "), QStringLiteral("RgTipo"),
               {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, {QStringLiteral("A"), QStringLiteral("S")})
         .Colunas(2),
     {2, 1}},
};

// These names must match those declared in kFiltrosComprasPer, because FLigaMembros fills these
// members from them; the three pointers stay null until the constructor reaches that call.
const TMembroTela<TFRlComprasPer> kMembrosComprasPer[] = {
    {"CkAgrupGrade", &TFRlComprasPer::CkAgrupGrade},
    {"CKTotMvGeral", &TFRlComprasPer::CKTotMvGeral},
    {"RgTipo", &TFRlComprasPer::RgTipo},
};
} // namespace

TFRlComprasPer::TFRlComprasPer(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlComprasPer"));
    setWindowTitle(QStringLiteral("Compras por Período"));
    // The group and supplier lookups, a row each below the frame's filters.
    const auto par = [this](const QString& rotulo, const QString& codigo, const QString& lista, int tamanho) {
        TCodigoDescricao* p = FCriaCodigoDescricao(this, codigo, lista, tamanho);
        QGridLayout* g = PainelFiltros();
        // count() is tested first so that an empty grid starts at row 0; otherwise each lookup
        // takes the row after the last one, which puts the supplier under the group.
        const int linha = g->count() == 0 ? 0 : g->rowCount();
        auto* r = new QLabel(rotulo, this);
        r->setBuddy(p);
        g->addWidget(r, linha, 0);
        g->addWidget(p, linha, 1);
        return p;
    };
    m_grupo = par(QStringLiteral("Grupo"), QStringLiteral("CodGrupo"), QStringLiteral("MostraGrupo"), 3);
    m_fornec = par(QStringLiteral("Forncedor"), QStringLiteral("CodFornec"), QStringLiteral("MostraFornec"), 6);
    // The public members point into the lookups, so the key handling, the checks and Opcoes reach
    // the code and the list by these names.
    CodGrupo = m_grupo->Codigo();
    MostraGrupo = m_grupo->Lista();
    CodFornec = m_fornec->Codigo();
    MostraFornec = m_fornec->Lista();
    FDeclaraFiltrosPosto(PainelFiltros()).Declara(kFiltrosComprasPer);
    FLigaMembros<TFRlComprasPer>(this, kMembrosComprasPer);
    CKTotMvGeral->setChecked(true);
    RgTipo->DefineValor(QStringLiteral("A"));

    // The defaults of 0 quantity decimals and 2 value decimals stay when no connection is found,
    // and both masks are then built from them.
    int decQtde = 0, decValor = 2;
    if (TConexao* conexao = ConexaoFRlComprasPer()) {
        ConsultasComprasPer::PDecimaisEntrada(conexao, decQtde, decValor);
        PCarregaListaCodigo(m_grupo, conexao, ConsultasComprasPer::SqlListaGrupos());
        PCarregaListaCodigo(m_fornec, conexao, ConsultasComprasPer::SqlListaFornecedores());
    }
    MascaraQtde = FMascaraDecimais(10, decQtde);
    MascaraValor = FMascaraDecimais(10, decValor);
}

// The ledger box keeps its state, as the layout choice does.
void TFRlComprasPer::PLimpaCampos()
{
    // Read before the base clear and put back after it, so clearing never changes this box.
    const bool mvGeral = CKTotMvGeral && CKTotMvGeral->isChecked();
    // The lookups and the grade box are reset only once FLigaMembros has bound the members.
    if (CkAgrupGrade) {
        m_grupo->SetCodigo(QString());
        m_fornec->SetCodigo(QString());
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
        // On Enter in a code field whose check fails, the key is consumed and the base handler
        // never sees it; any other key, or a good code, goes on to the base handler.
        if ((w == CodGrupo && !CodGrupoExit2()) || (w == CodFornec && !CodFornecExit2()))
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlComprasPer::CodGrupoExit2()
{
    // An unknown group empties the lookup's code and returns false; a known one is written back as
    // CodigoFiltro returns it.
    const auto codigo = CodigoFiltro(CodGrupo, 3, FNomeGrupoProduto, QStringLiteral("Grupo não cadastrado!"), nullptr);
    m_grupo->SetCodigo(codigo.value_or(QString()));
    return codigo.has_value();
}

bool TFRlComprasPer::CodFornecExit2()
{
    // A null QVariant marks an unknown supplier. A known supplier costs two queries: the existence
    // check and the name.
    const auto nome = [](const QString& codigo) {
        return ConsultasComprasPer::FFornecedorExiste(ConexaoFRlComprasPer(), codigo)
                   ? QVariant(ConsultasComprasPer::FNomeFornecedor(ConexaoFRlComprasPer(), codigo))
                   : QVariant();
    };
    const auto codigo = CodigoFiltro(CodFornec, 6, nome, QStringLiteral("Fornecedor não cadastrado!"), nullptr);
    m_fornec->SetCodigo(codigo.value_or(QString()));
    return codigo.has_value();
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
    // Names are taken only for a filled code, so a blank code leaves them empty and the report
    // prints its all-suppliers or all-groups title.
    o.NomeFornec = CodFornec->text().isEmpty() ? QString() : m_fornec->Descricao();
    o.NomeGrupo = CodGrupo->text().isEmpty() ? QString() : m_grupo->Descricao();
    o.Sintetico = RgTipo->Valor() == QLatin1String("S");
    o.MascaraQtde = MascaraQtde;
    o.MascaraValor = MascaraValor;
    return o;
}

void TFRlComprasPer::PImprime()
{
    // The form itself serves as the report builder, and an empty result is reported through
    // MsgInformacao.
    TRelatorioComprasPer(*this, Opcoes(), [](const QString& texto) { MsgInformacao(texto); }).PImprime();
}
