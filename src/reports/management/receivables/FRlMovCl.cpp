#include "reports/management/receivables/FRlMovCl.h"

#include "core/FuncoesData.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

TConexao* ConexaoFRlMovCl() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }
QString VFRlMovCl(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v); }
QString VS(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v); }
QString DFRlMovCl(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QVariant DataParamFRlMovCl(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
bool VaziaFRlMovCl(TEditData* e) { return e->Vazia() || !e->text().contains(QRegularExpression(QStringLiteral("\\d"))); }

} // namespace

// ---------------------------------------------------------------- lines

QString TLinhasExtrato::Titulos() const
{
    TLinhaTexto l;
    l.Em(0, QStringLiteral("Emp."))
        .Em(5, QStringLiteral("Movimento"))
        .Em(16, QStringLiteral("TD"))
        .Em(19, QStringLiteral("Documento"))
        .Em(35, QStringLiteral("Tipo Mov."))
        .Em(47, QStringLiteral("D/C"))
        .Em(55, QStringLiteral("Debito"))
        .Em(66, QStringLiteral("Credito"))
        .Em(79, QStringLiteral("Juros"))
        .Em(86, QStringLiteral("Desconto"))
        .Em(105, QStringLiteral("Saldo"))
        .Em(111, QStringLiteral("Vencimento"))
        .Em(122, QStringLiteral("Forma Pgto."));
    if (m_segNum)
        l.Em(143, QStringLiteral("Segundo Nº PDV"));
    else
        l.Em(142, QStringLiteral("Banco")).Em(149, QStringLiteral("Carteira"));
    return l.Texto();
}

QStringList TLinhasExtrato::Movimento(const TMovExtrato& m, bool primeiroDoCliente)
{
    QStringList r;
    if (primeiroDoCliente) {
        r << TLinhaTexto().Em(0, QStringLiteral("Cliente : ")).Em(11, m.CodCliente).Em(20, m.Nome).Texto() << QString();
        m_saldo = 0;
    }
    const QString classe = FDebCredMovTitulo(m.TipoMov);
    TLinhaTexto l;
    l.Em(0, m.CodEmpresa)
        .Em(5, DFRlMovCl(m.Movimento))
        .Em(16, m.TipoDocto)
        .Em(19, m.CodDocto)
        .Em(35, FDescMovTitulo2(m.TipoMov).left(11))
        .Em(47, classe);
    if (classe == QLatin1String("D")) {
        // An extension is shown as a debit but moves nothing.
        if (m.TipoMov != QLatin1String("06")) {
            m_saldo += m.ValorMov - m.Desconto;
            m_debito += m.ValorMov;
        }
        l.Em(51, VFRlMovCl(m.ValorMov)).Em(74, VFRlMovCl(m.JurosMulta));
    } else if (classe == QLatin1String("C")) {
        m_saldo -= m.ValorMov + m.Desconto - m.JurosMulta;
        m_credito += m.ValorMov;
        l.Em(63, VFRlMovCl(m.ValorMov)).Em(74, VFRlMovCl(m.JurosMulta));
    }
    l.Em(78, VFRlMovCl(std::fabs(m.Desconto))).Em(90, VS(m_saldo)).Em(105, DFRlMovCl(m.Vencimento)).Em(116, m.DescForma.left(20));
    if (m_segNum)
        l.Em(143, m.SegNum.isEmpty() ? QString() : ZeroEsquerda(m.SegNum, 8));
    else
        l.Em(137, m.CodBanco).Em(143, m.CodCart);
    r << l.Texto();
    return r;
}

QStringList TLinhasExtrato::Fechamento(const QList<TCreditoExtrato>& creditos, double creditosBaixa98)
{
    QStringList r;
    if (!creditos.isEmpty()) {
        r << QString() << QStringLiteral("----- CREDITOS ") + QString(145, QLatin1Char('-'));
        m_saldo += creditosBaixa98;
        m_debito = m_saldo;
        m_credito = 0;
        for (const TCreditoExtrato& c : creditos) {
            TLinhaTexto l;
            l.Em(0, c.CodEmpresa)
                .Em(5, DFRlMovCl(c.Data))
                .Em(19, c.DocumentoBaixa)
                .Em(35, c.TipoRegistro == QLatin1String("C") ? QStringLiteral("Credito     C")
                                                              : QStringLiteral("Aprov. Cred D"));
            if (c.TipoRegistro == QLatin1String("M")) {
                m_saldo -= c.Valor;
                m_credito -= c.Valor;
                m_debito -= c.Valor;
                l.Em(51, VFRlMovCl(c.Valor));
            } else {
                m_credito += c.Valor;
                l.Em(63, VFRlMovCl(c.Valor));
            }
            l.Em(90, QStringLiteral("0,00")).Em(96, VS(m_saldo));
            r << l.Texto();
        }
        m_saldo = m_debito - m_credito;
    }
    r << QString(160, QLatin1Char('='));
    r << TLinhaTexto()
             .Em(0, QStringLiteral("Total : "))
             .Em(51, VFRlMovCl(m_debito))
             .Em(63, VFRlMovCl(m_credito))
             .Em(96, VS(m_saldo))
             .Em(150, QString())
             .Texto();
    r << QString(160, QLatin1Char('-'));
    m_debito = m_credito = 0;
    return r;
}

// ---------------------------------------------------------------- form

TFRlMovCl::TFRlMovCl(QWidget* pai) : TFrmRelatorioPosto(pai, 0)
{
    setObjectName(QStringLiteral("FRlMovCl"));
    setWindowTitle(QStringLiteral("Relatório de Movimentação Por Cliente"));
    DefineVariante(TVariante::Enter);
    BtImprimir->setObjectName(QStringLiteral("BtImp"));
    BtLimpar->setText(QStringLiteral("&Novo Relatorio"));
    Title1 = QStringLiteral("Relatorio de Movimentacao por Cliente");
    PageWidth = 160;

    const auto par = [this](const QString& rotulo, const char* codigo, const char* lista, int tamanho) {
        auto* p = new TCodigoDescricao(this);
        p->Codigo()->setObjectName(QString::fromLatin1(codigo));
        p->Codigo()->setMaxLength(tamanho);
        p->Lista()->setObjectName(QString::fromLatin1(lista));
        Coloca(rotulo, p);
        return p;
    };
    const auto texto = [this](const QString& rotulo, const char* nome, int tamanho, bool leitura = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            TCadastroPadrao::ForcaMaiusculas(e);
        }
        Coloca(rotulo, e);
        return e;
    };
    auto* e1 = par(QStringLiteral("Filial:"), "CodEmpresa1", "MostraEmpresa1", 2);
    auto* e2 = par(QStringLiteral(" a "), "CodEmpresa2", "MostraEmpresa2", 2);
    CodEmpresa1 = e1->Codigo();
    CodEmpresa2 = e2->Codigo();
    auto* matriz = new QLabel(this);
    matriz->setObjectName(QStringLiteral("EditMatriz"));
    matriz->hide();
    Coloca(QString(), matriz);
    CodCliente1 = texto(QStringLiteral("Cliente Inicial"), "CodCliente1", 8);
    MostraCliente1 = texto(QString(), "MostraCliente1", 0, true);
    CodCliente2 = texto(QStringLiteral("Cliente Final"), "CodCliente2", 8);
    MostraCliente2 = texto(QString(), "MostraCliente2", 0, true);
    EdDataIni = new TEditData(this);
    EdDataIni->setObjectName(QStringLiteral("DataIni"));
    Coloca(QStringLiteral("Período:"), EdDataIni);
    EdDataFim = new TEditData(this);
    EdDataFim->setObjectName(QStringLiteral("DataFim"));
    Coloca(QStringLiteral(" a "), EdDataFim);
    auto* moeda = par(QStringLiteral("Moeda:"), "CodMoeda", "MostraMoeda", 2);
    CodMoeda = moeda->Codigo();
    auto* tipo = par(QStringLiteral("Tipo Docto:"), "TipoDocto", "MostraTipoDoc", 2);
    TipoDocto = tipo->Codigo();
    CodDocto = texto(QStringLiteral("Documento:"), "CodDocto", 16);
    UmPorPagina = new QCheckBox(QStringLiteral("&Um Cliente por Página"), this);
    UmPorPagina->setObjectName(QStringLiteral("UmPorPagina"));
    Coloca(QString(), UmPorPagina);

    TConexao* conexao = ConexaoFRlMovCl();
    if (!conexao)
        return;
    const auto carrega = [conexao](TCodigoDescricao* p, const QString& sql, const char* codigo, const char* descricao) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(sql);
        q.DataSet()->Unidirecional = false;
        q.Open();
        p->Carrega(*q.DataSet(), QString::fromLatin1(codigo), QString::fromLatin1(descricao));
        return q.DataSet()->RecordCount();
    };
    carrega(e1, QStringLiteral("select CODEMPRESA, NOMEEMPRESA from FILIAIS order by NOMEEMPRESA"), "CODEMPRESA",
            "NOMEEMPRESA");
    const int filiais = carrega(e2, QStringLiteral("select CODEMPRESA, NOMEEMPRESA from FILIAIS order by NOMEEMPRESA"),
                                "CODEMPRESA", "NOMEEMPRESA");
    carrega(moeda, QStringLiteral("select CODMOEDA, DESCRICAO from IDENMOE order by CODMOEDA"), "CODMOEDA", "DESCRICAO");
    carrega(tipo, QStringLiteral("select TIPODOCTO, DESCTIPO from TIPODOC order by TIPODOCTO"), "TIPODOCTO", "DESCTIPO");
    if (filiais == 1) {
        m_umaFilial = true;
        matriz->setText(FPrimeiroTexto(conexao, QStringLiteral("select NOMEEMPRESA from FILIAIS")));
        matriz->show();
        e1->hide();
        e2->hide();
    }
}

void TFRlMovCl::PLimpaCampos()
{
    const bool umPorPagina = UmPorPagina->isChecked();
    TFrmRelatorioPosto::PLimpaCampos();
    UmPorPagina->setChecked(umPorPagina);
    CodMoeda->setText(QStringLiteral("01"));
    if (m_umaFilial)
        CodCliente1->setFocus();
    else
        CodEmpresa1->setFocus();
}

bool TFRlMovCl::CodEmpresaExit2(QLineEdit* edit)
{
    if (m_umaFilial || edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 2);
    if (!FExisteLinha(ConexaoFRlMovCl(), QStringLiteral("select 1 from FILIAIS where CODEMPRESA = :P1"), {codigo})) {
        MsgAviso(QStringLiteral("Empresa não Cadastrada !"));
        edit->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    if (!CodEmpresa1->text().isEmpty() && !CodEmpresa2->text().isEmpty() && CodEmpresa2->text() < CodEmpresa1->text()) {
        MsgAviso(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira !"));
        edit->clear();
        edit->setFocus();
        return false;
    }
    return true;
}

bool TFRlMovCl::CodClienteExit2(QLineEdit* edit, QLineEdit* nome, bool comPesquisa)
{
    if (edit->isEnabled() && edit->text().trimmed().isEmpty() && comPesquisa) {
        auto* pesquisa = new TFPesqCliente(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        edit->setText(ResultadoPesqCliente().Codigo);
        ResultadoPesqCliente().Limpa();
    }
    if (!edit->isEnabled() || edit->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(edit->text().trimmed(), 8);
    const QString achado =
        FPrimeiroTexto(ConexaoFRlMovCl(), QStringLiteral("select NOME from CLIENTE where CODCLIENTE = :P1"), {codigo});
    if (!FExisteLinha(ConexaoFRlMovCl(), QStringLiteral("select 1 from CLIENTE where CODCLIENTE = :P1"), {codigo})) {
        MsgAviso(QStringLiteral("Cliente não Cadastrado !"));
        edit->clear();
        nome->clear();
        edit->setFocus();
        return false;
    }
    edit->setText(codigo);
    nome->setText(achado);
    return true;
}

bool TFRlMovCl::DataIniExit2()
{
    if (!EdDataIni->isEnabled())
        return true;
    if (VaziaFRlMovCl(EdDataIni)) {
        EdDataIni->setText(QStringLiteral("01/01/1901"));
        return true;
    }
    EdDataIni->setText(CompletaData(EdDataIni->text()));
    if (!EdDataIni->DataValor().isValid() || (!VaziaFRlMovCl(EdDataFim) && !EdDataFim->DataValor().isValid())) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        EdDataIni->clear();
        EdDataIni->setFocus();
        return false;
    }
    if (!VaziaFRlMovCl(EdDataFim) && EdDataFim->DataValor() < EdDataIni->DataValor()) {
        MsgAviso(QStringLiteral("A Data Inicial não pode ser maior que a final !"));
        EdDataIni->clear();
        EdDataIni->setFocus();
        return false;
    }
    return true;
}

bool TFRlMovCl::DataFimExit2()
{
    if (!EdDataFim->isEnabled())
        return true;
    if (VaziaFRlMovCl(EdDataFim)) {
        EdDataFim->setText(QStringLiteral("01/01/2999"));
        return true;
    }
    EdDataFim->setText(CompletaData(EdDataFim->text()));
    if (!EdDataFim->DataValor().isValid() || (!VaziaFRlMovCl(EdDataIni) && !EdDataIni->DataValor().isValid())) {
        MsgAviso(QStringLiteral("Data Inválida !"));
        EdDataFim->clear();
        EdDataFim->setFocus();
        return false;
    }
    if (!VaziaFRlMovCl(EdDataIni) && EdDataIni->DataValor() > EdDataFim->DataValor()) {
        MsgAviso(QStringLiteral("Data Final não pode ser menor que a inicial !"));
        EdDataFim->clear();
        EdDataFim->setFocus();
        return false;
    }
    return true;
}

bool TFRlMovCl::CodMoedaExit2()
{
    if (CodMoeda->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Moeda não pode ficar em branco !"));
        CodMoeda->setFocus();
        return false;
    }
    const QString codigo = ZeroEsquerda(CodMoeda->text().trimmed(), 2);
    if (!FExisteLinha(ConexaoFRlMovCl(), QStringLiteral("select 1 from IDENMOE where CODMOEDA = :P1"), {codigo})) {
        MsgAviso(QStringLiteral("Código de Moeda Não Encontrado !"));
        CodMoeda->setText(QStringLiteral("01"));
        CodMoeda->setFocus();
        return false;
    }
    CodMoeda->setText(codigo);
    return true;
}

bool TFRlMovCl::TipoDoctoExit2()
{
    const QString tipo = TipoDocto->text().trimmed();
    if (tipo.isEmpty() || FExisteLinha(ConexaoFRlMovCl(), QStringLiteral("select 1 from TIPODOC where TIPODOCTO = :P1"), {tipo}))
        return true;
    MsgAviso(QStringLiteral("Tipo de Documento não Cadastrado !"));
    TipoDocto->clear();
    TipoDocto->setFocus();
    return false;
}

bool TFRlMovCl::TrataTecla(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        QWidget* w = focusWidget();
        bool ok = true;
        if (w == CodEmpresa1 || w == CodEmpresa2)
            ok = CodEmpresaExit2(static_cast<QLineEdit*>(w));
        else if (w == CodCliente1)
            ok = CodClienteExit2(CodCliente1, MostraCliente1, true);
        else if (w == CodCliente2)
            ok = CodClienteExit2(CodCliente2, MostraCliente2, true);
        else if (w == EdDataIni)
            ok = DataIniExit2();
        else if (w == EdDataFim)
            ok = DataFimExit2();
        else if (w == CodMoeda)
            ok = CodMoedaExit2();
        else if (w == TipoDocto)
            ok = TipoDoctoExit2();
        if (!ok)
            return true;
    }
    return TFrmRelatorioPosto::TrataTecla(evento);
}

// Every field is checked at print time, in field order.
bool TFRlMovCl::ValidaFiltrosProprios()
{
    if (!CodEmpresaExit2(CodEmpresa1) || !CodEmpresaExit2(CodEmpresa2) ||
        !CodClienteExit2(CodCliente1, MostraCliente1) || !CodClienteExit2(CodCliente2, MostraCliente2) ||
        !DataIniExit2() || !DataFimExit2() || !CodMoedaExit2() || !TipoDoctoExit2())
        return false;
    if (CodCliente1->text().isEmpty()) {
        CodCliente1->setText(QStringLiteral("00000000"));
        CodCliente2->setText(QStringLiteral("99999999"));
    } else if (CodCliente2->text().isEmpty()) {
        CodCliente2->setText(QStringLiteral("99999999"));
    }
    return true;
}

void TFRlMovCl::PImprime()
{
    TConexao* conexao = ConexaoFRlMovCl();
    if (CodEmpresa1->text().trimmed().isEmpty())
        CodEmpresa1->setText(FPrimeiroTexto(conexao, QStringLiteral("select min(CODEMPRESA) from FILIAIS")));
    if (CodEmpresa2->text().trimmed().isEmpty())
        CodEmpresa2->setText(FPrimeiroTexto(conexao, QStringLiteral("select max(CODEMPRESA) from FILIAIS")));
    const bool segNum =
        FPrimeiroTexto(conexao, QStringLiteral("select first 1 PEDIRSEGNUMPDV from PARAFAT")) == QLatin1String("S");
    TSaidaRelatorio& s = IniciaSaida();
    TLinhasExtrato extrato(segNum);
    const auto escreve = [&s](const QStringList& l) {
        for (const QString& t : l)
            s.Coluna(t, 0, true);
    };
    escreve({extrato.Titulos()});
    QString sql = QStringLiteral(
        "Select MoviRec.CodEmpresa, MoviRec.TipoDocto, MoviRec.CodDocto, MoviRec.ValorDesc, MoviRec.Dt_Movimento, "
        "MoviRec.ValorMov, MoviRec.CodCliente, MoviRec.TipoMov, MoviRec.JurosMulta, Cliente.Nome, "
        "DocuRec.Dt_Vencimento, DocuRec.CodMoeda, DocuRec.NumDocOrig, DocuRec.CodBanco, DocuRec.CodCart, "
        "ForPgto.DescForma From MoviRec Inner Join DocuRec On DocuRec.CodEmpresa = MoviRec.CodEmpresa And "
        "DocuRec.CodCliente = MoviRec.CodCliente And DocuRec.TipoDocto = MoviRec.TipoDocto And DocuRec.CodDocto = "
        "MoviRec.CodDocto Inner Join Cliente On Cliente.CodCliente = MoviRec.CodCliente Left Join ForPgto On "
        "ForPgto.CodForma = MoviRec.CodFormaPgto Where (MoviRec.CodEmpresa Between :PEmpresaIni And :PEmpresaFim) "
        "And (MoviRec.CodCliente Between :PClienteIni And :PClienteFim) And (Movirec.Dt_Movimento Between :PDataIni "
        "And :PDataFim) ");
    QVariantList p{CodEmpresa1->text(), CodEmpresa2->text(), CodCliente1->text(), CodCliente2->text(),
                   DataParamFRlMovCl(EdDataIni->DataValor()), DataParamFRlMovCl(EdDataFim->DataValor())};
    if (!TipoDocto->text().trimmed().isEmpty()) {
        sql += QStringLiteral("And (MoviRec.TipoDocto = :PTipoDocto) ");
        p << TipoDocto->text().trimmed();
    }
    if (!CodDocto->text().trimmed().isEmpty()) {
        sql += QStringLiteral("And (MoviRec.CodDocto = :PCodDocto) ");
        p << CodDocto->text().trimmed();
    }
    sql += QStringLiteral("Order By MoviRec.CodCliente, MoviRec.Dt_Movimento, MoviRec.NumOrd");
    auto q = FAbreRelatorio(conexao, sql, p);
    const QString moeda = CodMoeda->text();
    const auto converte = [&](const QString& de, const QDate& data, double valor) {
        return FConverteMoeda(conexao, de, moeda, data.toString(QStringLiteral("dd/MM/yyyy")), valor);
    };
    const auto fecha = [&](const QString& cliente) {
        QList<TCreditoExtrato> creditos;
        auto c = FAbreRelatorio(
            conexao,
            QStringLiteral("Select CodEmpresa, TipoRegistro, DocumentoBaixa, DataMovimento, ValorMovimento From "
                           "Creditos Where CodCliente = :PCodCliente"),
            {cliente});
        for (; !c->Eof(); c->Next())
            creditos << TCreditoExtrato{c->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                        c->FieldByName(QStringLiteral("DOCUMENTOBAIXA")).AsString(),
                                        c->FieldByName(QStringLiteral("TIPOREGISTRO")).AsString(),
                                        c->FieldByName(QStringLiteral("DATAMOVIMENTO")).AsDate(),
                                        c->FieldByName(QStringLiteral("VALORMOVIMENTO")).AsFloat()};
        double baixa98 = 0;
        if (!creditos.isEmpty()) {
            auto t = FAbreRelatorio(conexao,
                                    QStringLiteral("Select Sum(VALORMOVIMENTO) as TOTAL From Creditos Where CodCliente = "
                                                   ":PCodCliente And TipoDocumentoBaixa = '98'"),
                                    {cliente});
            baixa98 = t->FieldByName(QStringLiteral("TOTAL")).AsFloat();
        }
        escreve(extrato.Fechamento(creditos, baixa98));
        if (UmPorPagina->isChecked())
            s.NovaPagina();
    };
    QString anterior;
    while (!q->Eof()) {
        TMovExtrato m;
        m.CodEmpresa = q->FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        m.TipoDocto = q->FieldByName(QStringLiteral("TIPODOCTO")).AsString();
        m.CodDocto = q->FieldByName(QStringLiteral("CODDOCTO")).AsString();
        m.CodCliente = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        m.Nome = q->FieldByName(QStringLiteral("NOME")).AsString();
        m.TipoMov = q->FieldByName(QStringLiteral("TIPOMOV")).AsString();
        m.DescForma = q->FieldByName(QStringLiteral("DESCFORMA")).AsString();
        m.CodBanco = q->FieldByName(QStringLiteral("CODBANCO")).AsString();
        m.CodCart = q->FieldByName(QStringLiteral("CODCART")).AsString();
        m.Movimento = q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate();
        m.Vencimento = q->FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate();
        const QString de = q->FieldByName(QStringLiteral("CODMOEDA")).AsString();
        double desconto = q->FieldByName(QStringLiteral("VALORDESC")).AsFloat();
        if (m.TipoMov == QLatin1String("07"))
            desconto = -desconto;
        m.Desconto = converte(de, m.Movimento, desconto);
        m.ValorMov = converte(de, m.Movimento, q->FieldByName(QStringLiteral("VALORMOV")).AsFloat());
        m.JurosMulta = converte(de, m.Movimento, q->FieldByName(QStringLiteral("JUROSMULTA")).AsFloat());
        if (segNum)
            // The order belongs to the movement's own branch.
            m.SegNum = FPrimeiroTexto(conexao,
                                      QStringLiteral("Select PedidoC.PedidoCliente From PedidoC Where PedidoC.CodPedido "
                                                     "= :P1 And PedidoC.TipoPedido = '55' And PedidoC.CodEmpresa = :P2 "
                                                     "And PedidoC.CodCliente = :P3"),
                                      {q->FieldByName(QStringLiteral("NUMDOCORIG")).AsString().mid(2, 8), m.CodEmpresa,
                                       m.CodCliente});
        const bool primeiro = m.CodCliente != anterior;
        anterior = m.CodCliente;
        escreve(extrato.Movimento(m, primeiro));
        q->Next();
        if (q->Eof() || ((extrato.Debito() != 0 || extrato.Credito() != 0) &&
                         q->FieldByName(QStringLiteral("CODCLIENTE")).AsString() != anterior))
            fecha(anterior);
    }
    FinalizaSaida();
}
