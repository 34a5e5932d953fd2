/*
 * Option screen for the stock-by-group report, built on the station report form with a period. It
 * adds a group picker, a code box paired with a list loaded from the product groups, along with
 * the Analítico/Sintético choice and three price boxes. Opcoes turns the fields into a
 * TOpcoesEstGrup. PImprime hands that to TRelatorioEstGrup together with a callback that shows
 * progress text.
 */
#include "reports/management/stock/FRlEstGrup.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "core/ui/LigaMembros.h"
#include "reports/management/FiltrosPosto.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/stock/ConsultasEstGrup.h"
#include "reports/management/stock/RelatorioEstGrup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
// Rows below the group's code and list.
const TItemPagina kOpcoesEstGrup[] = {
    {TDefRadio(QStringLiteral("  Tipo de Relatóorio  "), QStringLiteral("RgTipo"),
               {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, {QStringLiteral("A"), QStringLiteral("S")})
         .Colunas(2),
     {1, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Preço de Entrada"), QStringLiteral("CkPrecoEntrada")), {2, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Preço de Custo"), QStringLiteral("CkPrecoCusto")), {3, 1}},
    {TDefCaixa(QStringLiteral("Imprimir Preço de Venda"), QStringLiteral("CkPrecoVenda")), {4, 1}},
};
const TMembroTela<TFRlEstGrup> kMembrosEstGrup[] = {
    {"RgTipo", &TFRlEstGrup::RgTipo},
    {"CkPrecoEntrada", &TFRlEstGrup::CkPrecoEntrada},
    {"CkPrecoCusto", &TFRlEstGrup::CkPrecoCusto},
    {"CkPrecoVenda", &TFRlEstGrup::CkPrecoVenda},
};
} // namespace

TFRlEstGrup::TFRlEstGrup(QWidget* pai) : TFrmRelatorioPosto(pai, Periodo)
{
    setObjectName(QStringLiteral("FRlEstGrup"));
    setWindowTitle(QStringLiteral("Relatório de Estoque por Grupo"));
    PageWidth = 90;
    // CodGrupo and MostraGrupo are the picker's own code box and list, so setting a code through
    // m_grupo updates both.
    m_grupo = new TCodigoDescricao(this);
    CodGrupo = m_grupo->Codigo();
    CodGrupo->setObjectName(QStringLiteral("CodGrupo"));
    CodGrupo->setMaxLength(3);
    MostraGrupo = m_grupo->Lista();
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    TDeclaraPagina filtros = FDeclaraFiltrosPosto(PainelFiltros());
    filtros.Em(m_grupo, QStringLiteral("Grupo"), {filtros.linhaInicial, 0});
    {
        // The block ends the query's life as soon as the list has been filled.
        auto q = FAbreGruposProduto();
        m_grupo->Carrega(*q->DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    }
    filtros.Declara(kOpcoesEstGrup);
    FLigaMembros<TFRlEstGrup>(this, kMembrosEstGrup);
    // The report defaults to analytic, the "A" value of the radio group.
    RgTipo->DefineValor(QStringLiteral("A"));
}

void TFRlEstGrup::PLimpaCampos()
{
    // CodGrupo stays null until the constructor creates it, so the form's own fields are cleared
    // only once they exist.
    if (CodGrupo) {
        m_grupo->SetCodigo(QString());
        CkPrecoEntrada->setChecked(false);
        CkPrecoCusto->setChecked(false);
        CkPrecoVenda->setChecked(false);
    }
    TFrmRelatorioPosto::PLimpaCampos();
    if (DataIni)
        DataIni->setFocus();
}

bool TFRlEstGrup::TrataTecla(QKeyEvent* evento)
{
    // Enter on the group code or list checks the code. If the check fails, the key goes no
    // further.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        (focusWidget() == CodGrupo || focusWidget() == MostraGrupo) && !CodGrupoExit2())
        return true;
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlEstGrup::CodGrupoExit2()
{
    // No value means the code is rejected. An empty code means no group filter and leaves the list
    // as it is.
    const auto codigo = CodigoFiltro(CodGrupo, 3, FNomeGrupoProduto, QStringLiteral("Grupo não cadastrado !"));
    if (codigo && !codigo->isEmpty())
        m_grupo->SetCodigo(*codigo);
    return codigo.has_value();
}

// The report's own filter check is the group check.
bool TFRlEstGrup::ValidaFiltrosProprios() { return CodGrupoExit2(); }

TOpcoesEstGrup TFRlEstGrup::Opcoes() const
{
    TOpcoesEstGrup o;
    o.DataIni = DataIni->DataValor();
    o.DataFim = DataFim->DataValor();
    o.Grupo = CodGrupo->text().trimmed();
    o.NomeGrupo = MostraGrupo->currentText();
    // Sintético corresponds to the radio value "S".
    o.Sintetico = RgTipo->Valor() == QLatin1String("S");
    o.PrecoEntrada = CkPrecoEntrada->isChecked();
    o.PrecoCusto = CkPrecoCusto->isChecked();
    o.PrecoVenda = CkPrecoVenda->isChecked();
    return o;
}

void TFRlEstGrup::PImprime()
{
    TRelatorioEstGrup(*this, Opcoes(), [this](const QString& texto) {
        // Processo may be null, in which case progress text is dropped.
        if (Processo)
            Processo->setText(texto);
    }).PImprime();
}
