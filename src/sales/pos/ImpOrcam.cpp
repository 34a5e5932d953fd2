#include "sales/pos/ImpOrcam.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/Kits.h"
#include "sales/pos/PesqOrc.h"
#include "sales/pos/Series.h"
#include "sales/pos/ValidaItensOrcamento.h"
#include "core/FuncoesNumero.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString S = QStringLiteral("S");

struct TConsulta {
    explicit TConsulta(TConexao* c, const QString& sql, const QVariantList& p = {}) : q(c)
    {
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.Open();
    }
    QString Str(const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
    double Num(const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); }
    TQueryBdeDbExpress q;
};

QString Param(TConexao* c, const QString& tabela, const QString& coluna)
{
    // Column names come from this file only; a column the table lacks reads empty.
    TQuery q;
    q.SetConnection(c);
    q.SQL().SetText(QStringLiteral("select * from ") + tabela);
    q.Open();
    if (q.IsEmpty())
        return QString();
    TField* f = q.FindField(coluna);
    return f ? f->AsString().trimmed() : QString();
}

QLabel* Mostra(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}

} // namespace

TFImpOrcam::TFImpOrcam(int modo, QWidget* pai) : TFrmBasico(pai), m_modo(modo)
{
    setObjectName(QStringLiteral("FImpOrcam"));
    setWindowTitle(QStringLiteral("Importação do Orçamento"));
    m_conexao = TFrmBasico::ConexaoPrincipal();
    CDSItens = std::make_shared<TMemTable>();
    PCriaItensOrcamento(*CDSItens);
    EdEmpresa = new QLineEdit(LoginContext().CodEmpresa, this);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    EdEmpresa->setMaxLength(2);
    MostraEmpresa = new QComboBox(this);
    MostraEmpresa->setObjectName(QStringLiteral("MostraEmpresa"));
    MostraEmpresa->setFocusPolicy(Qt::NoFocus);
    {
        TConsulta f(m_conexao, QStringLiteral("select CODEMPRESA, NOMEEMPRESA from FILIAIS order by NOMEEMPRESA"));
        for (; !f.q.Eof(); f.q.Next())
            MostraEmpresa->addItem(f.Str("NOMEEMPRESA"), f.Str("CODEMPRESA"));
    }
    MostraEmpresa->setCurrentIndex(MostraEmpresa->findData(EdEmpresa->text()));
    connect(EdEmpresa, &QLineEdit::textChanged, this,
            [this](const QString& t) { MostraEmpresa->setCurrentIndex(MostraEmpresa->findData(t.trimmed())); });
    connect(MostraEmpresa, &QComboBox::activated, this,
            [this](int i) { EdEmpresa->setText(MostraEmpresa->itemData(i).toString()); });
    EdOrcamento = new QLineEdit(this);
    EdOrcamento->setObjectName(QStringLiteral("EdOrcamento"));
    EdOrcamento->setMaxLength(8);
    connect(EdOrcamento, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            LimpaMostra();
    });
    LbCliente = Mostra(this, "LbCliente");
    LbData = Mostra(this, "LbData");
    LbPrazo = Mostra(this, "LbPrazo");
    LbGrupos = Mostra(this, "LbGrupos");
    LbTotal = Mostra(this, "LbTotal");
    LbItens = Mostra(this, "LbItens");
    auto* g = new QGridLayout;
    int l = 0;
    auto linha = [&](const QString& rotulo, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(new QLabel(rotulo, this), l, 0);
        g->addWidget(a, l, 1);
        if (b)
            g->addWidget(b, l, 2);
        ++l;
    };
    linha(QStringLiteral("Empresa"), EdEmpresa, MostraEmpresa);
    linha(QStringLiteral("Orçamento"), EdOrcamento);
    linha(QStringLiteral("Cliente"), LbCliente);
    linha(QStringLiteral("Data Orçamento"), LbData);
    linha(QStringLiteral("Prazo"), LbPrazo);
    linha(QStringLiteral("Grupos Produtos"), LbGrupos);
    linha(QStringLiteral("Total orçamento"), LbTotal);
    linha(QStringLiteral("Número de Itens"), LbItens);
    BtOK = new QPushButton(QStringLiteral("&OK"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtOK, BtSair})
        b->setAutoDefault(false);
    connect(BtOK, &QPushButton::clicked, this, &TFImpOrcam::BtOKClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BtOK);
    h->addWidget(BtSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(h);
    EdEmpresa->setFocus();
}

TOrcamentoSelecionado TFImpOrcam::PSelecionaOrcamento(int modo, QWidget* pai)
{
    auto* d = new TFImpOrcam(modo, pai);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    TOrcamentoSelecionado r;
    if (d->ExecutaModal() == QDialog::Accepted)
        r = d->m_resultado;
    delete d;
    return r;
}

bool TFImpOrcam::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* c = ControleDaTecla();
        if (c == EdEmpresa) {
            if (FValidaEmpresa())
                EdOrcamento->setFocus();
            return true;
        }
        if (c == EdOrcamento) {
            FCarregaOrcamento();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(evento);
}

QString TFImpOrcam::Empresa() const
{
    const QString e = EdEmpresa->text().trimmed();
    return e.isEmpty() ? LoginContext().CodEmpresa : e;
}

void TFImpOrcam::LimpaMostra()
{
    for (QLabel* l : {LbCliente, LbData, LbPrazo, LbGrupos, LbTotal, LbItens})
        l->clear();
}

bool TFImpOrcam::FValidaEmpresa()
{
    const QString e = EdEmpresa->text().trimmed();
    if (e.isEmpty())
        return true;
    EdEmpresa->setText(ZeroEsquerda(e, 2));
    TConsulta f(m_conexao, QStringLiteral("select CODEMPRESA from FILIAIS where CODEMPRESA = :E"), {EdEmpresa->text()});
    if (!f.q.IsEmpty())
        return true;
    MsgAviso(QStringLiteral("Empresa não cadastrada!"));
    EdEmpresa->clear();
    EdEmpresa->setFocus();
    return false;
}

bool TFImpOrcam::FOrcamentoDisponivel(const QString& empresa, const QString& orcamento)
{
    if (m_modo == 2) {
        TConsulta t(m_conexao, QStringLiteral("select first 1 DOCUMENTO from TRANSFESTOQUE where DOCUMENTO = :D"),
                    {QStringLiteral("OR") + orcamento});
        return t.q.IsEmpty();
    }
    TConsulta p(m_conexao, QStringLiteral("select TIPOPEDIDO from PEDIDOC where CODEMPRESAORC = :E and CODORC = :O"),
                {empresa, orcamento});
    if (p.q.IsEmpty())
        return true;
    if (Param(m_conexao, QStringLiteral("PARANF"), QStringLiteral("PERMITEORCNFPDV")) != S)
        return false;
    const QString proprio = m_modo == 0 ? QStringLiteral("55") : QStringLiteral("51");
    for (; !p.q.Eof(); p.q.Next())
        if (p.Str("TIPOPEDIDO") == proprio)
            return false;
    return true;
}

double TFImpOrcam::FEstoqueKit(const QString& kit)
{
    TConsulta k(m_conexao,
                QStringLiteral("select k.CODPROD, k.QUANTIDADE, coalesce(c.ESTOQUE, 0) as ESTOQUE, p.TIPOPROD "
                               "from KITPADRAO k left join COMPPROD c on c.CODEMPRESA = :E and c.CODPROD = k.CODPROD "
                               "and c.CODGRADE = '0000' left join PRODUTO p on p.CODPROD = k.CODPROD "
                               "where k.CODKIT = :K"),
                {LoginContext().CodEmpresa, kit});
    double minimo = 9.9e100;
    bool contou = false;
    for (; !k.q.Eof(); k.q.Next()) {
        const double qt = k.Num("QUANTIDADE");
        if (qt <= 0 || k.Str("TIPOPROD") == S || k.Str("CODPROD").startsWith(QLatin1Char('P')))
            continue;
        minimo = std::min(minimo, k.Num("ESTOQUE") / qt);
        contou = true;
    }
    return contou ? minimo : 0;
}

QStringList TFImpOrcam::FProdutosSemEstoque(const QString& empresa, const QString& orcamento)
{
    TConsulta i(m_conexao,
                QStringLiteral("select i.CODPROD, i.CODGRADE, i.QUANTIDADE, p.TIPOPROD, p.CODPRODBAIXA, p.FATORCONVBAIXA, "
                               "p.MULTDIVBAIXA, (select first 1 k.CODKIT from KITPADRAO k where k.CODKIT = i.CODPROD) as "
                               "EHKIT from ORCITEM i join PRODUTO p on p.CODPROD = i.CODPROD where i.CODEMPRESA = :E and "
                               "i.CODORC = :O and exists (select 1 from COMPPROD c where c.CODEMPRESA = :E2 and c.CODPROD = "
                               "i.CODPROD and c.CODGRADE = i.CODGRADE)"),
                {empresa, orcamento, empresa});
    struct Necessidade {
        QString codigo, grade;
        bool kit = false;
        double quantidade = 0;
    };
    QList<Necessidade> lista;
    auto soma = [&lista](const QString& codigo, const QString& grade, bool kit, double qt) {
        for (Necessidade& n : lista)
            if (n.codigo == codigo && n.grade == grade && n.kit == kit) {
                n.quantidade += qt;
                return;
            }
        lista.append({codigo, grade, kit, qt});
    };
    for (; !i.q.Eof(); i.q.Next()) {
        const QString cod = i.Str("CODPROD"), grade = i.Str("CODGRADE");
        const double qt = i.Num("QUANTIDADE");
        if (!i.Str("EHKIT").isEmpty()) {
            soma(cod, grade, true, qt);
            continue;
        }
        const QString baixa = i.Str("CODPRODBAIXA");
        if (!baixa.isEmpty()) {
            const double fator = i.Num("FATORCONVBAIXA");
            if (fator == 0) {
                MsgErro(QStringLiteral("ATENÇÃO: você colocou um produto para dar baixa em outro, mas,\rnão informou o fator "
                                       "de conversão. O sistema dará a baixa no produto PRINCIPAL."));
                soma(cod, grade, false, 0);
                continue;
            }
            const QString md = i.Str("MULTDIVBAIXA");
            soma(baixa, grade, false, md == QLatin1String("M") ? qt * fator : md == QLatin1String("D") ? qt / fator : 0);
            continue;
        }
        if (cod.startsWith(QLatin1Char('S')) || cod.startsWith(QLatin1Char('P')) || i.Str("TIPOPROD") == S)
            continue;
        soma(cod, grade, false, qt);
    }
    // The stock of every product tested, read at once from the quote's lines.
    const bool transito = Param(m_conexao, QStringLiteral("PARATLM"), QStringLiteral("ESTOQUEEMTRANSITO")) == S;
    const bool reserva = Param(m_conexao, QStringLiteral("PARAFAT"), QStringLiteral("USARESERVA")) != QLatin1String("N");
    QHash<QString, double> disponiveis;
    {
        TConsulta c(m_conexao,
                    QStringLiteral("select distinct c.CODPROD, c.CODGRADE, c.ESTOQUE, c.ESTOQUEDISPONIVEL, c.QUANTBLOQUEADA, "
                                   "(select sum(r.QUANTIDADE) from RESERVASI r join RESERVASC rc on rc.CODEMPRESA = "
                                   "r.CODEMPRESA and rc.CODRESERVA = r.CODRESERVA where rc.CODORC = :O2 and r.CODPROD = "
                                   "c.CODPROD and r.CODGRADE = c.CODGRADE) as PROPRIO from ORCITEM i join PRODUTO p on "
                                   "p.CODPROD = i.CODPROD join COMPPROD c on c.CODEMPRESA = :Atual and c.CODPROD = "
                                   "coalesce(nullif(trim(p.CODPRODBAIXA), ''), i.CODPROD) and c.CODGRADE = i.CODGRADE "
                                   "where i.CODEMPRESA = :E and i.CODORC = :O"),
                    {orcamento, LoginContext().CodEmpresa, empresa, orcamento});
        for (; !c.q.Eof(); c.q.Next()) {
            double d = 0;
            if (transito)
                d = c.Num("ESTOQUEDISPONIVEL");
            else
                d = c.Num("ESTOQUE") -
                    (reserva ? c.Num("QUANTBLOQUEADA") - (orcamento.trimmed().isEmpty() ? 0 : c.Num("PROPRIO")) : 0);
            disponiveis.insert(c.Str("CODPROD") + QLatin1Char(';') + c.Str("CODGRADE"), d);
        }
    }
    QStringList faltam;
    for (const Necessidade& n : lista) {
        const double disponivel =
            n.kit ? FEstoqueKit(n.codigo) : disponiveis.value(n.codigo + QLatin1Char(';') + n.grade, 0);
        if (n.quantidade > disponivel + 1e-9 && !faltam.contains(n.codigo))
            faltam << n.codigo;
    }
    return faltam;
}

bool TFImpOrcam::FCarregaOrcamento()
{
    if (EdOrcamento->text().trimmed().isEmpty())
        EdOrcamento->setText(TFPesqOrc::FPesquisaOrcamento(EdEmpresa->text().trimmed(), this));
    if (EdOrcamento->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código do orçamento não pode ficar em branco!"));
        EdOrcamento->clear();
        EdOrcamento->setFocus();
        return false;
    }
    auto recusa = [this](const QString& msg, bool limpa) {
        MsgAviso(msg);
        if (limpa)
            EdOrcamento->clear();
        EdOrcamento->setFocus();
        return false;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaura {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    const QString orc = ZeroEsquerda(EdOrcamento->text().trimmed(), 8);
    EdOrcamento->setText(orc);
    const QString empresa = Empresa();
    TConsulta c(m_conexao,
                QStringLiteral("select o.*, c.CLIBLOQUEADO, c.NOME as NOMECLIENTE from ORCCABE o join CLIENTE c on "
                               "c.CODCLIENTE = o.CODCLIENTE where o.CODEMPRESA = :E and o.CODORC = :O"),
                {empresa, orc});
    if (c.q.IsEmpty())
        return recusa(QStringLiteral("Orçamento não localizado!"), false);
    if (c.Str("CANCELADO") == S)
        return recusa(QStringLiteral("Orçamento cancelado. Não será possível importar!"), false);
    const QString feed = c.Str("CODIGOFEED");
    if (Param(m_conexao, QStringLiteral("PARATLM"), QStringLiteral("IMPORTAORCAMENTOFAT")) == S && feed.isEmpty())
        return recusa(QStringLiteral("Não é possível importar um orçamento não faturado. Passe-o na \r       rotina DUNACS -> "
                                     "CAIXA DE RECEBIMENTOS SIMPLES."),
                      false);
    if (c.Str("VENDATROCA") == QLatin1String("T"))
        return recusa(QStringLiteral("Este orçamento é de troca, fazendo parte do orçamento de número ") +
                          c.Str("ORCVENDATROCA") + QStringLiteral(" e não pode ser importado diretamente."),
                      true);
    if (c.Str("CLIBLOQUEADO") == S &&
        Param(m_conexao, QStringLiteral("PARATLM"), QStringLiteral("UTILIZACODFEEDNFS")) != S &&
        feed != QLatin1String("0002")) {
        bool restrito = false;
        for (const char* campo : {"CODPRAZO", "CODPRAZO2"}) {
            const QString prazo = c.Str(campo);
            if (prazo.isEmpty())
                continue;
            TConsulta p(m_conexao, QStringLiteral("select TIPOVENDA, UTILIZACONVENIO from CONDPAG where CODPRAZO = :P"),
                        {prazo});
            if (p.q.IsEmpty())
                continue;
            const QString tipo = p.Str("TIPOVENDA");
            if (tipo != QLatin1String("0") && tipo != QLatin1String("3") && p.Str("UTILIZACONVENIO") != S)
                restrito = true;
        }
        if (restrito)
            return recusa(QStringLiteral("Não é possível importar orçamentos para clientes bloqueados cujo prazo de "
                                         "pagamento \rseja diferente de à vista, financeira ou convênio."),
                          true);
    }
    if (m_modo == 0 && !(Param(m_conexao, QStringLiteral("PARAFAT"), QStringLiteral("NUMPDVIGUALORC")) != S &&
                         Param(m_conexao, QStringLiteral("PARAFAT"), QStringLiteral("NUMERARPDVAUTO")) == S)) {
        TConsulta p(m_conexao,
                    QStringLiteral("select first 1 CODPEDIDO from PEDIDOC where CODEMPRESA = :E and CODPEDIDO = :O and "
                                   "TIPOPEDIDO = '55'"),
                    {LoginContext().CodEmpresa, orc});
        if (!p.q.IsEmpty())
            return recusa(QStringLiteral("Este orçamento não poderá ser importado!\rO PDV está configurado para \"o número "
                                         "do PDV ser igual ao do orçamento\",\re já existe um PDV com este número."),
                          false);
    }
    if (!FOrcamentoDisponivel(empresa, orc))
        return recusa(QStringLiteral("Este orçamento já foi importado!"), true);
    // What the user sees of the quote.
    LbCliente->setText(c.Str("NOMECLIENTE"));
    LbData->setText(c.q.FieldByName(QStringLiteral("DATAORCAMENTO")).Value().toDate().toString(QStringLiteral("dd/MM/yyyy")));
    LbTotal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.Num("TOTALORCAMENTO"), 'f', 2));
    {
        const QString prazo = c.Str("CODPRAZO");
        TConsulta p(m_conexao, QStringLiteral("select DESCRICAO from CONDPAG where CODPRAZO = :P"), {prazo});
        LbPrazo->setText(prazo + (p.q.IsEmpty() ? QString() : QStringLiteral(" ") + p.Str("DESCRICAO")));
        TConsulta n(m_conexao, QStringLiteral("select count(*) as N from ORCITEM where CODEMPRESA = :E and CODORC = :O"),
                    {empresa, orc});
        LbItens->setText(QString::number(int(n.Num("N"))));
        TConsulta g(m_conexao,
                    QStringLiteral("select distinct g.DESCRICAO from ORCITEM i join PRODUTO p on p.CODPROD = i.CODPROD "
                                   "join GRUPROD g on g.CODGRUPO = p.CODGRUPO where i.CODEMPRESA = :E and i.CODORC = :O "
                                   "and p.CODGRUPO <> ''"),
                    {empresa, orc});
        QString grupos;
        for (; !g.q.Eof(); g.q.Next())
            grupos += g.Str("DESCRICAO") + QLatin1Char(';');
        LbGrupos->setText(grupos);
    }
    if (Param(m_conexao, QStringLiteral("PARAFAT"), QStringLiteral("BLOQIMPORCINV")) == S) {
        const QStringList faltam = FProdutosSemEstoque(empresa, orc);
        if (!faltam.isEmpty())
            return recusa(QStringLiteral("Este orçamento não pode ser importado, pois os seguintes produtos não possuem "
                                         "estoque suficiente:\r") +
                              faltam.join(QStringLiteral(", ")) + QLatin1Char('.'),
                          true);
    }
    if (Param(m_conexao, QStringLiteral("PARAPDV"), QStringLiteral("BLOQUEIAPRODUTOSAVULSOS")) == S) {
        TConsulta a(m_conexao, QStringLiteral("select CODPROD from ORCITEM where CODEMPRESA = :E and CODORC = :O"),
                    {empresa, orc});
        for (; !a.q.Eof(); a.q.Next()) {
            const QString cod = a.Str("CODPROD");
            if (cod.isEmpty() || !cod.at(0).isDigit())
                return recusa(QStringLiteral("Este orçamento possui produtos avulsos e não será importado."), false);
        }
    }
    if (Param(m_conexao, QStringLiteral("PARAPDV"), QStringLiteral("BLOQUEIAITENSSEMCUSTO")) == S) {
        TConsulta s(m_conexao,
                    QStringLiteral("select i.CODPROD, p.DESCRICAO from ORCITEM i left join PRODUTO p on p.CODPROD = "
                                   "i.CODPROD where i.CODEMPRESA = :E and i.CODORC = :O and (not exists (select 1 from "
                                   "COMPPROD c where c.CODPROD = i.CODPROD) or exists (select 1 from COMPPROD c where "
                                   "c.CODPROD = i.CODPROD and coalesce(c.PRECOCUSTO, 0) = 0))"),
                    {empresa, orc});
        QString linhas;
        for (; !s.q.Eof(); s.q.Next())
            linhas += s.Str("CODPROD") + QStringLiteral(" - ") + s.Str("DESCRICAO") + QLatin1Char('\r');
        if (!linhas.isEmpty())
            return recusa(QStringLiteral("O orçamento não será importado porque os seguintes produtos não possuem preço de "
                                         "custo cadastrado.\r") +
                              linhas,
                          false);
    }
    BtOK->setFocus();
    return true;
}

bool TFImpOrcam::UsaDav(const QString& empresa)
{
    TConsulta e(m_conexao,
                QStringLiteral("select IMPORTAORCAMENTO, IMPORTAPEDIDO from PARAMECF where CODEMPRESA = :E"), {empresa});
    return !e.q.IsEmpty() && (e.Str("IMPORTAORCAMENTO") == S || e.Str("IMPORTAPEDIDO") == S);
}

void TFImpOrcam::BtOKClick()
{
    if (!FValidaEmpresa() || !FCarregaOrcamento())
        return;
    const QString empresa = Empresa();
    if (empresa != LoginContext().CodEmpresa && (UsaDav(empresa) || UsaDav(LoginContext().CodEmpresa))) {
        MsgAviso(QStringLiteral("Não é permitida a importação de pedidos entre filiais que utilizam DAV."));
        return;
    }
    if (m_modo != 1 && Param(m_conexao, QStringLiteral("PARAPDV"), QStringLiteral("VALIDAITENSORCAMENTO")) == S) {
        CDSItens->EmptyTable();
        if (!TFValidaItensOrcamento::FValidaItens(EdOrcamento->text(), empresa, *CDSItens, this))
            return;
    } else if (!FCarregaItensPedido()) {
        return;
    }
    m_resultado.CodOrc = EdOrcamento->text();
    m_resultado.CodEmpresa = empresa;
    m_resultado.Itens = CDSItens->IsEmpty() ? nullptr : CDSItens;
    accept();
}

// ---------------------------------------------------------------- mode 1
namespace {

QString ColunaPrecoKit(int precoKit)
{
    return precoKit == 2 ? QStringLiteral("PRECO2") : precoKit == 3 ? QStringLiteral("PRECO3")
                                                    : precoKit == 4 ? QStringLiteral("PRECO4")
                                                                    : QStringLiteral("PRECO");
}

double Arred(double v) { return ArredondaCasas(2, v); }

} // namespace

bool TFImpOrcam::FCarregaItensPedido()
{
    if (m_modo != 1)
        return true;
    CDSItens->EmptyTable();
    if (Param(m_conexao, QStringLiteral("PARAFAT"), QStringLiteral("USAKIT")) != S)
        return true;
    if (Param(m_conexao, QStringLiteral("PARANF"), QStringLiteral("IMPORTCOMPITENS")) != S)
        return true;
    const QString orc = EdOrcamento->text();
    PCarregaItens(orc);
    return FInformaSeriaisItens(orc);
}

void TFImpOrcam::PCarregaComponentesKit(const QString& orcamento)
{
    const int precoKit = Param(m_conexao, QStringLiteral("PARAORC"), QStringLiteral("PRECOKIT")).toInt();
    TConsulta k(m_conexao,
                QStringLiteral("select k.CODEMPRESA, k.CODORC, k.CODKIT, k.CODPROD, k.QUANTIDADE, p.%1 as PRECO, "
                               "p.CONTROLESERIE from ORCITENSKIT k left join PRODUTO p on p.CODPROD = k.CODPROD where "
                               "k.CODEMPRESA = :E and k.CODORC = :O order by k.CODPROD")
                    .arg(ColunaPrecoKit(precoKit)),
                {LoginContext().CodEmpresa, orcamento});
    TMemTable& t = *CDSItens;
    for (; !k.q.Eof(); k.q.Next()) {
        const double qt = k.Num("QUANTIDADE"), preco = k.Num("PRECO");
        if (t.Locate(QStringLiteral("CODEMPRESA;CODORC;CODPROD;CODGRADE"),
                     {k.Str("CODEMPRESA"), k.Str("CODORC"), k.Str("CODPROD"), QStringLiteral("0000")})) {
            t.Edit();
            t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(Arred(t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() + qt));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(t.FieldByName(QStringLiteral("TOTAL")).AsFloat() + preco * qt));
        } else {
            t.Append();
            t.FieldByName(QStringLiteral("CODPROD")).SetAsString(k.Str("CODPROD"));
            t.FieldByName(QStringLiteral("PRECOUNIT")).SetAsFloat(Arred(preco));
            t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(Arred(qt));
            t.FieldByName(QStringLiteral("CODGRADE")).SetAsString(QStringLiteral("0000"));
            t.FieldByName(QStringLiteral("TIPOPRECO")).SetAsString(QString::number(precoKit));
            t.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(k.Str("CODEMPRESA"));
            t.FieldByName(QStringLiteral("CODORC")).SetAsString(k.Str("CODORC"));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(preco * qt));
            t.FieldByName(QStringLiteral("CONTROLESERIE")).SetAsString(k.Str("CONTROLESERIE"));
        }
        t.Post();
    }
}

void TFImpOrcam::PCarregaItens(const QString& orcamento)
{
    const QString empresa = LoginContext().CodEmpresa;
    {
        TConsulta k(m_conexao, QStringLiteral("select first 1 CODKIT from ORCITENSKIT where CODEMPRESA = :E and CODORC = :O"),
                    {empresa, orcamento});
        if (!k.q.IsEmpty())
            PCarregaComponentesKit(orcamento);
    }
    TConsulta i(m_conexao,
                QStringLiteral("select i.*, p.CONTROLESERIE as CONTROLESERIEPROD, (select first 1 CODKIT from KITPADRAO "
                               "where CODKIT = i.CODPROD) as EHKIT from ORCITEM i left join PRODUTO p on p.CODPROD = "
                               "i.CODPROD where i.CODEMPRESA = :E and i.CODORC = :O order by i.ORDEM"),
                {empresa, orcamento});
    TMemTable& t = *CDSItens;
    for (; !i.q.Eof(); i.q.Next()) {
        if (!i.Str("EHKIT").isEmpty())
            continue;
        const double qt = i.Num("QUANTIDADE"), preco = i.Num("PRECOUNIT");
        if (t.Locate(QStringLiteral("CODEMPRESA;CODORC;CODPROD;CODGRADE"),
                     {i.Str("CODEMPRESA"), i.Str("CODORC"), i.Str("CODPROD"), i.Str("CODGRADE")})) {
            t.Edit();
            const double novaQt = t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() + qt;
            const double total = t.FieldByName(QStringLiteral("TOTAL")).AsFloat();
            t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(Arred(novaQt));
            if (Arred(preco) != Arred(t.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()))
                t.FieldByName(QStringLiteral("PRECOUNIT")).SetAsFloat(Arred((qt * preco + total) / novaQt));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(total + qt * preco));
        } else {
            t.Append();
            for (const char* c : {"CODPROD", "CODGRADE", "TIPOPRECO", "CODEMPRESA", "CODORC", "DATAHORA", "USUARIO",
                                  "PENDENTE", "ENTREGUE", "SEPARADO"})
                t.FieldByName(QString::fromLatin1(c)).SetAsString(i.Str(c));
            for (const char* c : {"PRECOUNIT", "QUANTIDADE", "DESCONTOVLR", "PRECOCUSTO", "QUANTIDADEENTREGUE",
                                  "COMPRIMENTO", "LARGURA"})
                t.FieldByName(QString::fromLatin1(c)).SetAsFloat(Arred(i.Num(c)));
            t.FieldByName(QStringLiteral("ORDEM")).SetValue(int(i.Num("ORDEM")));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(preco * qt));
            t.FieldByName(QStringLiteral("CONTROLESERIE")).SetAsString(i.Str("CONTROLESERIEPROD"));
        }
        t.Post();
    }
}

bool TFImpOrcam::FInformaSeriaisItens(const QString& orcamento)
{
    TMemTable& t = *CDSItens;
    t.SortOn(QStringLiteral("CODPROD;CODGRADE"));
    TKit kit;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(QStringLiteral("CONTROLESERIE")).AsString().trimmed() != S)
            continue;
        auto c = std::make_unique<TComponenteKit>();
        c->SetCodProd(t.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed());
        c->SetQuantidade(t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        c->SetPreco(t.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat());
        kit.GetComponentes()->Add(std::move(c));
    }
    TComponentesKit* itens = kit.GetComponentes();
    if (itens->Count() == 0)
        return true;
    TConsulta m(m_conexao,
                QStringLiteral("select max(CODPEDIDO) as MAXIMO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '51'"),
                {LoginContext().CodEmpresa});
    const QString pedido = ZeroEsquerda(QString::number(m.Str("MAXIMO").toLongLong() + 1), 8);
    std::vector<std::unique_ptr<TColSerial>> listas;
    TFItensInfSeriais::FInformaSeriais(itens, pedido, listas, this);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < itens->Count(); ++i) {
        TComponenteKit* k = itens->GetItem(i);
        TConsulta p(m_conexao, QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P"), {k->GetCodProd()});
        const QString produto = k->GetCodProd() + QStringLiteral(" - ") + p.Str("DESCRICAO");
        if (!k->GetSeriais()) {
            MsgAviso(QStringLiteral("O(s) serial(is) do produto %1 não foi(ram) informado(s).\rO orçamento %2 não será "
                                    "importado.")
                         .arg(produto, orcamento));
            return false;
        }
        if (k->GetSeriais()->Count() != k->GetQuantidade()) {
            MsgAviso(QStringLiteral("O(s) serial(is) do produto %1 não foi(ram) totalmente informado(s).\rQuantidade "
                                    "solicitada: %2\rQuantidade informada: %3\rO orçamento %4 não será importado.")
                         .arg(produto, br.toString(k->GetQuantidade(), 'f', 2),
                              br.toString(double(k->GetSeriais()->Count()), 'f', 2), orcamento));
            return false;
        }
    }
    for (int i = 0; i < itens->Count(); ++i) {
        TComponenteKit* k = itens->GetItem(i);
        if (!t.Locate(QStringLiteral("CODPROD;CODGRADE"), {k->GetCodProd(), QStringLiteral("0000")}))
            continue;
        QString seriais = t.FieldByName(QStringLiteral("SERIAIS")).AsString();
        for (int s = 0; s < k->GetSeriais()->Count(); ++s)
            seriais += k->GetSeriais()->GetItem(s)->GetNumSerie() + QLatin1Char(';');
        t.Edit();
        t.FieldByName(QStringLiteral("SERIAIS")).SetAsString(seriais);
        t.Post();
    }
    return true;
}
