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
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

TConexao* Conexao() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
QString V(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }
QVariant DataParam(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

void ExecutaSql(TConexao* conexao, const QString& sql, const QVariantList& valores = {})
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.ExecSQL();
}

} // namespace

// ---------------------------------------------------------------- lines

QString TLinhasFluxoRealizado::Linha(const TMovimentoRealizado& m)
{
    const bool recebido = m.CliFor == QLatin1String("C");
    (recebido ? m_recebido : m_pago) += m.Valor;
    return TLinhaTexto()
        .Em(1, m.CodEmpresa)
        .Em(6, m.Data.toString(QStringLiteral("dd/MM/yyyy")))
        .Em(20, m.CodDocto)
        .Em(35, m.TipoDocto)
        .Em(40, m.NumOrd)
        .Em(55, m.Nome.trimmed().left(45))
        .Em(recebido ? 100 : 115, V(m.Valor))
        .Em(128, m.Historico.left(35))
        .Texto();
}

QStringList TLinhasFluxoRealizado::Fechamento(bool vazio) const
{
    QStringList r;
    if (vazio)
        r << TLinhaTexto().Em(1, QStringLiteral("NÃO FOI ENCONTRADO REGISTRO")).Texto();
    r << QString(163, QLatin1Char('-'));
    r << TLinhaTexto().Em(85, QStringLiteral("TOTAIS :")).Em(100, V(m_recebido)).Em(115, V(m_pago)).Texto();
    r << TLinhaTexto().Em(85, QStringLiteral("SALDO:")).Em(100, V(m_recebido - m_pago)).Texto();
    return r;
}

// ---------------------------------------------------------------- data

QList<TMovimentoRealizado> FMovimentosRealizados(TConexao* conexao, const QString& empresaIni,
                                                 const QString& empresaFim, const QDate& ini, const QDate& fim)
{
    ExecutaSql(conexao, QStringLiteral("delete from FLUXOCX_REALIZADO"));
    // Equal movements (branch, document, type, party, date and order number) count once.
    const QVariantList faixa{empresaIni, empresaFim, DataParam(ini), DataParam(fim)};
    ExecutaSql(conexao,
               QStringLiteral("insert into FLUXOCX_REALIZADO (DATAFLUXO, CLIFOR, CODEMPRESA, CODIGO, TIPODOCTO, "
                              "CODDOCTO, VALOR, HISTORICO, NUMORD) "
                              "select distinct m.DT_MOVIMENTO, 'C', m.CODEMPRESA, m.CODCLIENTE, m.TIPODOCTO, "
                              "m.CODDOCTO, m.VALORMOV, d.OBSERVACAO, m.NUMORD from MOVIREC m, DOCUREC d "
                              "where d.CODEMPRESA = m.CODEMPRESA and d.CODDOCTO = m.CODDOCTO and d.TIPODOCTO = "
                              "m.TIPODOCTO and d.CODCLIENTE = m.CODCLIENTE and m.TIPOMOV in ('04', '05') and "
                              "coalesce(m.ESTORNADO, 'N') <> 'S' and d.CODEMPRESA between :PEMPRESA1 and :PEMPRESA2 "
                              "and m.DT_MOVIMENTO between :PDATAINI and :PDATFIM"),
               faixa);
    ExecutaSql(conexao,
               QStringLiteral("insert into FLUXOCX_REALIZADO (DATAFLUXO, CLIFOR, CODEMPRESA, CODIGO, TIPODOCTO, "
                              "CODDOCTO, VALOR, HISTORICO, NUMORD) "
                              "select distinct m.DT_MOVIMENTO, 'F', m.CODEMPRESA, m.CODFORNEC, m.TIPODOCTO, "
                              "m.CODDOCTO, m.VALORMOV, m.OBSERVACAO, m.NUMORD from MOVIPAG m, DOCUPAG d "
                              "where d.CODEMPRESA = m.CODEMPRESA and d.CODDOCTO = m.CODDOCTO and d.TIPODOCTO = "
                              "m.TIPODOCTO and d.CODFORNEC = m.CODFORNEC and m.TIPOMOV in ('4', '5') and "
                              "coalesce(m.ESTORNADO, 'N') <> 'S' and d.CODEMPRESA between :PEMPRESA1 and :PEMPRESA2 "
                              "and m.DT_MOVIMENTO between :PDATAINI and :PDATFIM"),
               faixa);
    auto q = FAbreRelatorio(
        conexao,
        QStringLiteral("select f.DATAFLUXO, f.CODEMPRESA, f.CLIFOR, f.CODDOCTO, f.CODIGO, f.VALOR, f.HISTORICO, "
                       "f.TIPODOCTO, f.NUMORD, case when f.CLIFOR = 'C' then "
                       "(select NOME from CLIENTE where CODCLIENTE = f.CODIGO) else "
                       "(select first 1 NOME from FORNECE where CODFORNEC like f.CODIGO) end as NOME "
                       "from FLUXOCX_REALIZADO f where f.CODEMPRESA between :PEMPINI and :PEMPFIN and "
                       "f.DATAFLUXO between :PDATINI and :PDATFIM order by f.DATAFLUXO, f.CODEMPRESA, f.CODDOCTO"),
        faixa);
    QList<TMovimentoRealizado> r;
    for (; !q->Eof(); q->Next()) {
        TMovimentoRealizado m;
        m.Data = q->FieldByName(QStringLiteral("DATAFLUXO")).AsDate();
        m.CodEmpresa = q->FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        m.CliFor = q->FieldByName(QStringLiteral("CLIFOR")).AsString();
        m.CodDocto = q->FieldByName(QStringLiteral("CODDOCTO")).AsString();
        m.TipoDocto = q->FieldByName(QStringLiteral("TIPODOCTO")).AsString();
        m.NumOrd = q->FieldByName(QStringLiteral("NUMORD")).AsString();
        m.Valor = q->FieldByName(QStringLiteral("VALOR")).AsFloat();
        m.Historico = q->FieldByName(QStringLiteral("HISTORICO")).AsString();
        m.Nome = q->FieldByName(QStringLiteral("NOME")).AsString();
        r << m;
    }
    return r;
}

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
    if (TConexao* conexao = Conexao()) {
        TQueryBdeDbExpress filiais(conexao);
        filiais.SQL().SetText(QStringLiteral("select CODEMPRESA, NOMEEMPRESA from FILIAIS order by NOMEEMPRESA"));
        filiais.Open();
        e1->Carrega(*filiais.DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
        e2->Carrega(*filiais.DataSet(), QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    }
}

void TFRFluxoCai::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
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
    if (!codempresa->isEnabled() || codempresa->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(codempresa->text().trimmed(), 2);
    if (!FExisteLinha(Conexao(), QStringLiteral("select 1 from FILIAIS where CODEMPRESA = :P1"), {codigo})) {
        MsgAviso(QStringLiteral("Empresa não cadastrada!"), QStringLiteral("Atenção!"));
        codempresa->clear();
        codempresa->setFocus();
        return false;
    }
    codempresa->setText(codigo);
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
    if (!FExisteLinha(Conexao(), QStringLiteral("select 1 from FILIAIS where CODEMPRESA = :P1"), {codigo})) {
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
    const auto completa = [](TEditData* e, const QString& vazia) {
        if (e->Vazia())
            e->setText(vazia);
        else
            e->setText(CompletaData(e->text()));
        return e->DataValor().isValid();
    };
    if (!completa(dtinicial, QStringLiteral("01/01/1901"))) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        dtinicial->clear();
        dtinicial->setFocus();
        return false;
    }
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
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == codempresa)
            ok = codigoempresaexit();
        else if (w == codempresaf)
            ok = codigoempresaFexit();
        else if (w == dtinicial || w == dtfinal)
            ok = Verificadata();
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

bool TFRFluxoCai::ValidaFiltrosProprios()
{
    if (codempresa->text().trimmed().isEmpty() || codempresaf->text().trimmed().isEmpty() || dtinicial->Vazia() ||
        dtfinal->Vazia()) {
        MsgAviso(QStringLiteral("Os códigos das empresas inicial e final além do período devem ser informados!"));
        return false;
    }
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
    for (const QString& l : linhas.Fechamento(movimentos.isEmpty()))
        s.Coluna(l, 0, true);
    FinalizaSaida();
}
