#include "reports/management/station/FRlLucratividade.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "reports/management/station/ConsultaPosto.h"
#include "reports/management/station/ConsultasLucratividade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

QString FFRlLucratividade(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }

double Margem(double lucro, double custo) { return custo > 0 ? lucro / custo : 0; }

// One group of closing rows: the product, its grade and the sums.
struct TLinhaLucro {
    QString Rotulo, Grade, Unidade;
    double Quantidade = 0, Custo = 0, Venda = 0;
    double Lucro() const { return Venda - Custo; }
};

TLinhaLucro LeLinha(TQueryBdeDbExpress& q)
{
    TLinhaLucro l;
    l.Rotulo = (q.FieldByName(QStringLiteral("CODPROD")).AsString() + QStringLiteral("  ") +
                q.FieldByName(QStringLiteral("DESCRICAO")).AsString())
                   .left(38);
    const QString grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
    l.Grade = FAjustaEsquerda(grade == QLatin1String("0000")
                                  ? QStringLiteral("GRADE PADRAO")
                                  : grade + QLatin1Char(' ') + q.FieldByName(QStringLiteral("DESCGRADE")).AsString(),
                              17);
    l.Unidade = FAjustaEsquerda(q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString(), 5);
    l.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    // The cost of what was sold: each closing's cost price by its own quantity.
    l.Custo = q.FieldByName(QStringLiteral("CUSTO")).AsFloat();
    l.Venda = q.FieldByName(QStringLiteral("VENDA")).AsFloat();
    return l;
}

} // namespace

TFRlLucratividade::TFRlLucratividade(QWidget* pai) : TFrmRelatorioPosto(pai, EmpresaIni | Periodo)
{
    setObjectName(QStringLiteral("FRlLucratividade"));
    setWindowTitle(QStringLiteral("Lucratividade de Produtos"));
    Title1 = QStringLiteral("LUCRATIVIDADE DE PRODUTOS");
    PageWidth = 159;

    CodProd = new QLineEdit(this);
    CodProd->setObjectName(QStringLiteral("CodProd"));
    CodProd->setMaxLength(6);
    Coloca(QStringLiteral("Produto"), CodProd);
    MostraProduto = new QLineEdit(this);
    MostraProduto->setObjectName(QStringLiteral("MostraProduto"));
    MostraProduto->setReadOnly(true);
    MostraProduto->setFocusPolicy(Qt::NoFocus);
    Coloca(QString(), MostraProduto);
    connect(CodProd, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraProduto->clear();
    });

    RgImprime = new TGrupoRadio(QStringLiteral("RgImprime"), QStringLiteral("  Imprimir  "),
                                {QStringLiteral("Combustíveis"), QStringLiteral("Vendas"), QStringLiteral("Todos")},
                                {QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("T")}, this, 3);
    RgImprime->DefineValor(QStringLiteral("T"));
    Coloca(QString(), RgImprime);

    m_grupo = new TCodigoDescricao(this);
    m_grupo->DigitosCodigo = 0;
    CodGrupo = m_grupo->Codigo();
    CodGrupo->setObjectName(QStringLiteral("CodGrupo"));
    CodGrupo->setMaxLength(3);
    MostraGrupo = m_grupo->Lista();
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    Coloca(QStringLiteral("Grupo"), m_grupo);
    {
        auto q = FAbreGruposProduto();
        m_grupo->Carrega(*q->DataSet(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    }
    m_grupo->setEnabled(false);
    connect(RgImprime, &TGrupoRadio::Escolhido, this,
            [this](const QString& v) { m_grupo->setEnabled(v == QLatin1String("V")); });

    RgTipo = new TGrupoRadio(QStringLiteral("RgTipo"), QStringLiteral("  Tipo  "),
                             {QStringLiteral("Analítico"), QStringLiteral("Sintético")},
                             {QStringLiteral("A"), QStringLiteral("S")}, this, 2);
    RgTipo->DefineValor(QStringLiteral("A"));
    Coloca(QString(), RgTipo);
    CkAgrupa = new QCheckBox(QStringLiteral("Agrupar por produtos vendidos"), this);
    CkAgrupa->setObjectName(QStringLiteral("CkAgrupa"));
    Coloca(QString(), CkAgrupa);
    CkImprimeMedia = new QCheckBox(QStringLiteral("Imprime Média"), this);
    CkImprimeMedia->setObjectName(QStringLiteral("CkImprimeMedia"));
    Coloca(QString(), CkImprimeMedia);
    DataIniPrev = new TEditData(this);
    DataIniPrev->setObjectName(QStringLiteral("DataIniPrev"));
    Coloca(QStringLiteral("Previsionar"), DataIniPrev);
    DataFimPrev = new TEditData(this);
    DataFimPrev->setObjectName(QStringLiteral("DataFimPrev"));
    Coloca(QStringLiteral("a"), DataFimPrev);
    const auto habilitaPrevisao = [this](bool marcado) {
        DataIniPrev->setEnabled(marcado);
        DataFimPrev->setEnabled(marcado);
    };
    connect(CkImprimeMedia, &QCheckBox::toggled, this, habilitaPrevisao);
    habilitaPrevisao(false);
}

void TFRlLucratividade::PLimpaCampos()
{
    if (CodProd) {
        CodProd->clear();
        MostraProduto->clear();
        m_grupo->SetCodigo(QString());
        CkAgrupa->setChecked(false);
        CkImprimeMedia->setChecked(false);
        DataIniPrev->clear();
        DataFimPrev->clear();
    }
    TFrmRelatorioPosto::PLimpaCampos();
}

bool TFRlLucratividade::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodProd)
            ok = CodProdExit2();
        else if (w == CodGrupo || w == MostraGrupo)
            ok = CodGrupoExit2();
        else if (w == DataIniPrev)
            ok = DataIniPrevExit2();
        else if (w == DataFimPrev)
            ok = DataFimPrevExit2();
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRlLucratividade::CodProdExit2()
{
    if (CodProd->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodProd->text().trimmed(), 6);
    QString descricao;
    if (!FProdutoCadastrado(codigo, &descricao)) {
        MsgInformacao(QStringLiteral("Produto não cadastrado !"));
        CodProd->clear();
        CodProd->setFocus();
        return false;
    }
    CodProd->setText(codigo);
    MostraProduto->setText(descricao);
    return true;
}

bool TFRlLucratividade::CodGrupoExit2()
{
    if (CodGrupo->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodGrupo->text().trimmed(), 3);
    const bool existe = FGrupoProdutoCadastrado(codigo);
    QString mensagem;
    if (!existe)
        mensagem = QStringLiteral("Grupo não cadastrado !");
    else if (RgImprime->Valor() == QLatin1String("V") && codigo == LoginContext().GrupoCombustivel)
        mensagem = QStringLiteral("O grupo não pode ser o grupo de combustíveis quando se escolhe a opção de impressão "
                                  "\"Vendas\" !");
    if (!mensagem.isEmpty()) {
        MsgInformacao(mensagem);
        CodGrupo->clear();
        CodGrupo->setFocus();
        return false;
    }
    m_grupo->SetCodigo(codigo);
    return true;
}

bool TFRlLucratividade::DataIniPrevExit2()
{
    return !DataIniPrev->isEnabled() || ValidaDataMask(DataIniPrev, QStringLiteral("Data inicial "));
}

bool TFRlLucratividade::DataFimPrevExit2()
{
    if (!DataFimPrev->isEnabled())
        return true;
    if (!ValidaDataMask(DataFimPrev, QStringLiteral("Data final ")))
        return false;
    // A forecast ending before it starts would forecast a negative sale.
    if (DataFimPrev->DataValor() < DataIniPrev->DataValor()) {
        MsgInformacao(QStringLiteral("A Data Final não pode ser menor que a Data Inicial!"));
        DataFimPrev->clear();
        DataFimPrev->setFocus();
        return false;
    }
    return true;
}

bool TFRlLucratividade::ValidaFiltrosProprios()
{
    return CodProdExit2() && CodGrupoExit2() && DataIniPrevExit2() && DataFimPrevExit2();
}

TFiltroLucratividade TFRlLucratividade::Filtro() const
{
    TFiltroLucratividade f;
    f.Empresa = CodEmpresaIni->text();
    f.DataIni = DataIni->DataValor();
    f.DataFim = DataFim->DataValor();
    f.Produto = CodProd->text();
    f.Imprime = RgImprime->Valor();
    f.Grupo = CodGrupo->text();
    f.GrupoCombustivel = LoginContext().GrupoCombustivel;
    return f;
}

void TFRlLucratividade::PImprime()
{
    if (RgTipo->Valor() == QLatin1String("S"))
        PImprimeSintetico();
    else
        PImprimeAnalitico();
}

void TFRlLucratividade::PImprimeAnalitico()
{
    auto q = ConsultasLucratividade::FAbreLucro(Filtro(), true, true);
    if (q->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há registros no período digitado!"));
        return;
    }
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                 GRADE              UNID.   QUANTIDADE  TOT. CUSTO  "
                         "TOT. VENDA  TOT. LUCRO    MARGEM"));
    linha(QString(124, QLatin1Char('-')));
    QString dia;
    TLinhaLucro t;
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DTENCERRA")).AsDateTime());
        if (d != dia) {
            dia = d;
            linha(QString());
            linha(QStringLiteral("VENDA DO DIA: ") + d);
            linha(QString(24, QLatin1Char('-')));
        }
        const TLinhaLucro l = LeLinha(*q);
        linha(l.Rotulo.leftJustified(38) + QStringLiteral("   ") + l.Grade + QLatin1Char(' ') + l.Unidade +
              QStringLiteral("  ") + FFRlLucratividade("######0.000", l.Quantidade) + QStringLiteral("  ") + FFRlLucratividade("######0.00", l.Custo) +
              QStringLiteral("  ") + FFRlLucratividade("######0.00", l.Venda) + QStringLiteral("  ") + FFRlLucratividade("######0.00", l.Lucro()) +
              QStringLiteral("  ") + FFRlLucratividade("####0.00", Margem(l.Lucro(), l.Custo)));
        t.Quantidade += l.Quantidade;
        t.Custo += l.Custo;
        t.Venda += l.Venda;
    }
    linha(QString(124, QLatin1Char('-')));
    // The total margin is that of the totals, not a sum of ratios.
    linha(QString(52, QLatin1Char(' ')) + QStringLiteral("TOTALIZACAO:  ") + FFRlLucratividade("######0.000", t.Quantidade) +
          QStringLiteral("  ") + FFRlLucratividade("######0.00", t.Custo) + QStringLiteral("  ") + FFRlLucratividade("######0.00", t.Venda) +
          QStringLiteral("  ") + FFRlLucratividade("######0.00", t.Lucro()) + QStringLiteral("  ") +
          FFRlLucratividade("####0.00", Margem(t.Lucro(), t.Custo)));
    linha(QString());
    linha(QString());
    if (CkImprimeMedia->isChecked())
        PImprimeMedia();
    s.NovaPagina();
    FinalizaSaida();
}

void TFRlLucratividade::PImprimeSintetico()
{
    auto q = ConsultasLucratividade::FAbreLucro(Filtro(), !CkAgrupa->isChecked(), false);
    if (q->IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há registros no período digitado!"));
        return;
    }
    TSaidaRelatorio& s = IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                  GRADE             UNID.   QUANTIDADE    TOT. CUSTO    "
                         "TOT. VENDA    TOT. LUCRO   MARGEM"));
    linha(QString(129, QLatin1Char('-')));
    TLinhaLucro t;
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const TLinhaLucro l = LeLinha(*q);
        linha(l.Rotulo.leftJustified(38) + QStringLiteral("   ") + l.Grade + QLatin1Char(' ') + l.Unidade +
              FFRlLucratividade("########0.000", l.Quantidade) + QStringLiteral("  ") + FFRlLucratividade("########0.00", l.Custo) +
              QStringLiteral("  ") + FFRlLucratividade("########0.00", l.Venda) + QStringLiteral("  ") +
              FFRlLucratividade("########0.00", l.Lucro()) + QLatin1Char(' ') + FFRlLucratividade("####0.00", Margem(l.Lucro(), l.Custo)));
        t.Quantidade += l.Quantidade;
        t.Custo += l.Custo;
        t.Venda += l.Venda;
    }
    linha(QString(129, QLatin1Char('-')));
    linha(QString(52, QLatin1Char(' ')) + QStringLiteral("TOTALIZACAO:") + FFRlLucratividade("########0.000", t.Quantidade) +
          QStringLiteral("  ") + FFRlLucratividade("########0.00", t.Custo) + QStringLiteral("  ") + FFRlLucratividade("########0.00", t.Venda) +
          QLatin1Char(' ') + FFRlLucratividade("#########0.00", t.Lucro()) + QLatin1Char(' ') + FFRlLucratividade("####0.00", Margem(t.Lucro(), t.Custo)));
    linha(QString());
    linha(QString());
    if (CkImprimeMedia->isChecked())
        PImprimeMedia();
    s.NovaPagina();
    FinalizaSaida();
}

void TFRlLucratividade::PImprimeMedia()
{
    TSaidaRelatorio& s = *Saida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const double dias = DataIni->DataValor().daysTo(DataFim->DataValor()) + 1;
    const double previsao = DataIniPrev->DataValor().daysTo(DataFimPrev->DataValor()) + 1;
    auto q = ConsultasLucratividade::FAbreLucro(Filtro(), false, false);
    linha(QStringLiteral("RESUMO DE MEDIAS"));
    linha(QString(157, QLatin1Char('-')));
    linha(QStringLiteral("PRODUTO                                  GRADE             UNID.   QUANTIDADE  TOT. CUSTO  TOT. "
                         "VENDA  TOT. LUCRO  MARGEM  Nº DE DIAS    MEDIAS  PREVISIONADO"));
    linha(QString(157, QLatin1Char('-')));
    TLinhaLucro t;
    double somaMedias = 0, somaPrevisao = 0;
    for (; !q->Eof(); q->Next()) {
        if (DevePararLinha())
            return;
        const TLinhaLucro l = LeLinha(*q);
        const double media = dias > 0 ? l.Venda / dias : 0;
        linha(l.Rotulo.leftJustified(38) + QStringLiteral("   ") + l.Grade + QLatin1Char(' ') + l.Unidade +
              QStringLiteral("  ") + FFRlLucratividade("######0.000", l.Quantidade) + QStringLiteral("  ") + FFRlLucratividade("######0.00", l.Custo) +
              QStringLiteral("  ") + FFRlLucratividade("######0.00", l.Venda) + QStringLiteral("  ") + FFRlLucratividade("######0.00", l.Lucro()) +
              QStringLiteral("  ") + FFRlLucratividade("##0.00", Margem(l.Lucro(), l.Custo)) + QStringLiteral("  ") +
              FFRlLucratividade("#########0", previsao) + QStringLiteral("  ") + FFRlLucratividade("####0.00", media) + QStringLiteral("    ") +
              FFRlLucratividade("######0.00", media * previsao));
        t.Quantidade += l.Quantidade;
        t.Custo += l.Custo;
        t.Venda += l.Venda;
        somaMedias += media;
        somaPrevisao += media * previsao;
    }
    linha(QString(157, QLatin1Char('-')));
    linha(QString(52, QLatin1Char(' ')) + QStringLiteral("TOTALIZACAO:  ") + FFRlLucratividade("######0.000", t.Quantidade) +
          QStringLiteral("  ") + FFRlLucratividade("######0.00", t.Custo) + QStringLiteral("  ") + FFRlLucratividade("######0.00", t.Venda) +
          QStringLiteral("  ") + FFRlLucratividade("######0.00", t.Lucro()) + QStringLiteral("  ") +
          FFRlLucratividade("##0.00", Margem(t.Lucro(), t.Custo)) + QString(14, QLatin1Char(' ')) + FFRlLucratividade("####0.00", somaMedias) +
          QStringLiteral("    ") + FFRlLucratividade("######0.00", somaPrevisao));
    linha(QString());
    linha(QString());
}
