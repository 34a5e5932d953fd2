#include "registers/suppliers/HistoricoCli.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/GrupoRadio.h"
#include "registers/suppliers/EstatisticaCompras.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString Valor2(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v).trimmed(); }
QString Dias(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0"), v).trimmed(); }
// Days between a date column and another date (both at midnight).
QString DiasEntre(const QString& fim, const QString& inicio)
{
    return QStringLiteral("(cast(%1 as date) - cast(%2 as date))").arg(fim, inicio);
}
}

TFHistoricoCli::TFHistoricoCli(QWidget* pai, TConexao* conexao) : QWidget(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FHistoricoCli"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    MostraNome = new QLabel(this);
    MostraNome->setObjectName(QStringLiteral("MostraNome"));
    l->addWidget(MostraNome);
    HistoricoCli = new QTabWidget(this);
    HistoricoCli->setObjectName(QStringLiteral("HistoricoCli"));
    l->addWidget(HistoricoCli, 1);

    auto* pagina = new QWidget(HistoricoCli);
    pagina->setObjectName(QStringLiteral("TsHistorico"));
    HistoricoCli->addTab(pagina, QStringLiteral("Histórico"));
    auto* lp = new QGridLayout(pagina);
    rgVisualizar = new TGrupoRadio(QStringLiteral("rgVisualizar"), QStringLiteral("Visualizar"),
                                   {QStringLiteral("Pedido"), QStringLiteral("Orçamento")},
                                   {QStringLiteral("P"), QStringLiteral("O")}, pagina, 2);
    rgVisualizar->DefineValor(QStringLiteral("P"));
    lp->addWidget(rgVisualizar, 0, 0, 1, 2);
    connect(rgVisualizar, &TGrupoRadio::Escolhido, this, [this] {
        PMontaHistorico();
        btAtrasosClick();
    });

    auto* compras = new QGroupBox(QStringLiteral("Compras"), pagina);
    auto* lc = new QGridLayout(compras);
    int linha = 0;
    for (const auto& [titulo, prefixo] : {std::pair{"Primeira compra", "PrimeiraCompra"},
                                          std::pair{"Última compra", "UltimaCompra"},
                                          std::pair{"Maior compra", "MaiorCompra"}}) {
        lc->addWidget(new QLabel(QString::fromUtf8(titulo), compras), linha, 0);
        lc->addWidget(NovaCaixa(compras, QStringLiteral("Dt") + QString::fromLatin1(prefixo)), linha, 1);
        lc->addWidget(new QLabel(QStringLiteral("Pedido"), compras), linha, 2);
        lc->addWidget(NovaCaixa(compras, QStringLiteral("Ped") + QString::fromLatin1(prefixo)), linha, 3);
        lc->addWidget(new QLabel(QStringLiteral("Valor"), compras), linha, 4);
        lc->addWidget(NovaCaixa(compras, QStringLiteral("Vlr") + QString::fromLatin1(prefixo)), linha, 5);
        ++linha;
    }
    lc->addWidget(new QLabel(QStringLiteral("Total compra"), compras), linha, 0);
    lc->addWidget(NovaCaixa(compras, QStringLiteral("TotalCompra")), linha, 1);
    lc->addWidget(new QLabel(QStringLiteral("Total pedidos"), compras), linha, 2);
    lc->addWidget(NovaCaixa(compras, QStringLiteral("TotalPedidos")), linha, 3);
    ++linha;
    lc->addWidget(new QLabel(QStringLiteral("Média pedidos:"), compras), linha, 0);
    lc->addWidget(NovaCaixa(compras, QStringLiteral("MediaPedidos")), linha, 1);
    LbMedia = new QLabel(QStringLiteral("Média Mensal"), compras);
    LbMedia->setObjectName(QStringLiteral("LbMedia"));
    lc->addWidget(LbMedia, linha, 2);
    lc->addWidget(NovaCaixa(compras, QStringLiteral("MediaMensal")), linha, 3);
    lp->addWidget(compras, 1, 0, 1, 2);

    auto* atrasos = new QGroupBox(QStringLiteral("Atrasos"), pagina);
    atrasos->setObjectName(QStringLiteral("PnAtrasos"));
    auto* la = new QGridLayout(atrasos);
    la->addWidget(new QLabel(QStringLiteral("Média de Atraso"), atrasos), 0, 0);
    la->addWidget(NovaCaixa(atrasos, QStringLiteral("MediaAtraso")), 0, 1);
    la->addWidget(new QLabel(QStringLiteral("Maior Atraso"), atrasos), 0, 2);
    la->addWidget(NovaCaixa(atrasos, QStringLiteral("MaiorAtraso")), 0, 3);
    la->addWidget(new QLabel(QStringLiteral("Documento"), atrasos), 0, 4);
    la->addWidget(NovaCaixa(atrasos, QStringLiteral("Documento")), 0, 5);
    la->addWidget(new QLabel(QStringLiteral("Qtde"), atrasos), 1, 1);
    la->addWidget(new QLabel(QStringLiteral("Valor"), atrasos), 1, 2);
    linha = 2;
    for (const auto& [titulo, nome] :
         {std::pair{"Protesto", "Protesto"}, std::pair{"Cartório", "Cartorio"}, std::pair{"Devolvidos", "ChDevolvidos"},
          std::pair{"Em aberto", "ChEmAberto"}, std::pair{"Descontados não baixados", "ChDescNaoBaixados"},
          std::pair{"Descontados já baixados", "ChDescBaixados"},
          std::pair{"Baixados não descontados", "ChBaixadosNaoDesc"}}) {
        la->addWidget(new QLabel(QString::fromUtf8(titulo), atrasos), linha, 0);
        la->addWidget(NovaCaixa(atrasos, QString::fromLatin1(nome) + QStringLiteral("Qtde")), linha, 1);
        la->addWidget(NovaCaixa(atrasos, QString::fromLatin1(nome) + QStringLiteral("Valor")), linha, 2);
        ++linha;
    }
    btAtrasos = new QPushButton(QStringLiteral("Atualizar"), atrasos);
    btAtrasos->setObjectName(QStringLiteral("btAtrasos"));
    btAtrasos->setAutoDefault(false);
    la->addWidget(btAtrasos, linha, 0);
    LbAguarde = new QLabel(QStringLiteral("Aguarde..."), atrasos);
    LbAguarde->setObjectName(QStringLiteral("LbAguarde"));
    LbAguarde->hide();
    la->addWidget(LbAguarde, linha, 1);
    lp->addWidget(atrasos, 2, 0, 1, 2);
    lp->setRowStretch(3, 1);
    connect(btAtrasos, &QPushButton::clicked, this, [this] { btAtrasosClick(); });

    // The page's pop-up menu switches the average for every user.
    pagina->setContextMenuPolicy(Qt::ActionsContextMenu);
    AcMediaGeral = new QAction(QStringLiteral("Usa Média de Compra Geral"), pagina);
    AcMediaGeral->setObjectName(QStringLiteral("AcMediaGeral"));
    AcMedia3Meses = new QAction(QStringLiteral("Usa Média de Compra dos Últimos 3 Meses"), pagina);
    AcMedia3Meses->setObjectName(QStringLiteral("AcMedia3Meses"));
    pagina->addAction(AcMediaGeral);
    pagina->addAction(AcMedia3Meses);
    connect(AcMediaGeral, &QAction::triggered, this, [this] { MudaMedia(QStringLiteral("N")); });
    connect(AcMedia3Meses, &QAction::triggered, this, [this] { MudaMedia(QStringLiteral("S")); });
    CriaPaginas();
    connect(HistoricoCli, &QTabWidget::currentChanged, this, [this](int i) { FHistoricoCliChange(i); });
}

QLineEdit* TFHistoricoCli::NovaCaixa(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    m_caixas.insert(nome, e);
    return e;
}

void TFHistoricoCli::PInicializa()
{
    FInicializado = true;
}

QString TFHistoricoCli::Cliente() const
{
    return FCodCliente.trimmed().isEmpty() ? QString() : ZeroEsquerda(FCodCliente.trimmed(), 8);
}

// Limited to the login branch unless the branch lists are open for all.
QString TFHistoricoCli::EmpresaEscopo() const
{
    const QString abre = FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 ABRIRCOMBOFILIAIS from PARACAD"));
    return abre.trimmed() == QLatin1String("S") ? QString() : LoginContext().CodEmpresa;
}

void TFHistoricoCli::PMostraCliente()
{
    {
        // A customer is shown from the summary page.
        const QSignalBlocker b(HistoricoCli);
        HistoricoCli->setCurrentIndex(0);
    }
    MostraNome->clear();
    MmObservacao->clear();
    m_cadastro = QDate();
    if (Cliente().isEmpty())
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select Nome, Observacao, Dt_Cadastro From Cliente Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(Cliente());
    q.Open();
    if (q.IsEmpty())
        return;
    MostraNome->setText(q.FieldByName(QStringLiteral("NOME")).AsString());
    MmObservacao->setPlainText(q.FieldByName(QStringLiteral("OBSERVACAO")).AsString());
    m_cadastro = q.FieldByName(QStringLiteral("DT_CADASTRO")).AsDate();
}

void TFHistoricoCli::LimpaCaixas()
{
    for (QLineEdit* e : std::as_const(m_caixas))
        e->clear();
}

void TFHistoricoCli::PMontaHistorico()
{
    LimpaCaixas();
    if (Cliente().isEmpty())
        return;
    if (!m_cadastro.isValid())
        PMostraCliente();
    if (rgVisualizar->Valor() == QLatin1String("O")) {
        try {
            MontaOrcamentos();
        } catch (const std::exception&) {
            // The quote view keeps what it could show.
        }
    } else {
        MontaPedidos();
    }
}

static void MostraResumo(TFHistoricoCli& f, const TResumoCompras& r)
{
    if (r.vazio)
        return;
    const auto mostra = [&](const QString& prefixo, const TCompraCliente& c) {
        f.Caixa(QStringLiteral("Dt") + prefixo)->setText(c.data.toString(QStringLiteral("dd/MM/yyyy")));
        f.Caixa(QStringLiteral("Ped") + prefixo)->setText(c.codigo);
        f.Caixa(QStringLiteral("Vlr") + prefixo)->setText(Valor2(c.valor));
    };
    mostra(QStringLiteral("UltimaCompra"), r.ultima);
    mostra(QStringLiteral("PrimeiraCompra"), r.primeira);
    if (!r.maior.codigo.isEmpty())
        mostra(QStringLiteral("MaiorCompra"), r.maior);
    f.Caixa(QStringLiteral("TotalCompra"))->setText(Valor2(r.total));
    f.Caixa(QStringLiteral("TotalPedidos"))->setText(QString::number(r.quantidade));
    f.Caixa(QStringLiteral("MediaPedidos"))->setText(Valor2(r.media));
}

void TFHistoricoCli::MontaPedidos()
{
    const QString empresa = EmpresaEscopo();
    const QString filtroEmpresa = empresa.isEmpty() ? QString() : QStringLiteral(" And PedidoC.CodEmpresa = :PEmpresa ");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" Select PedidoC.CodPedido, PedidoC.DataPedido, PedidoC.DescontoVlr, "
                                   "(PedidoC.TotalPedido + PedidoC.Frete) As TotalVenda From PedidoC Left Join CdOperC "
                                   "On PedidoC.CodOper = CdOperC.CodOper Where PedidoC.Faturado Is Not Null And "
                                   "PedidoC.Faturado = 'S' And CdOperC.MapaVenda = 'S' ")
                    + filtroEmpresa
                    + QStringLiteral(" And PedidoC.CodCliente = :PCliente Order By PedidoC.DataPedido, PedidoC.CodPedido "));
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(Cliente());
    q.Open();
    QList<TCompraCliente> compras;
    for (; !q.Eof(); q.Next())
        compras.append({q.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate(),
                        q.FieldByName(QStringLiteral("TOTALVENDA")).AsFloat()});
    MostraResumo(*this, TEstatisticaCompras::FResume(compras));

    const QDate hoje = QDate::currentDate();
    const bool media3 = FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 HISTMEDIA3MESES from PARACAD")).trimmed()
                        == QLatin1String("S");
    const bool ultimos3 = TEstatisticaCompras::FUsaUltimos3Meses(m_cadastro, hoje, media3);
    TQueryBdeDbExpress m(m_conexao);
    m.SQL().SetText(QStringLiteral(" Select Sum(PedidoC.TotalPedido) As Media From PedidoC Inner Join CdOperc On "
                                   "CdOperc.CodOper = PedidoC.CodOper Where PedidoC.Faturado Is Not Null And "
                                   "PedidoC.Faturado = 'S' And CdOperc.MapaVenda = 'S' ")
                    + filtroEmpresa + QStringLiteral(" And PedidoC.CodCliente = :PCliente ")
                    + (ultimos3 ? QStringLiteral(" And PedidoC.DataPedido >= :PDATAINI ") : QString())
                    + QStringLiteral(" Having Count(PedidoC.CodPedido) <> 0"));
    if (!empresa.isEmpty())
        m.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    m.ParamByName(QStringLiteral("PCliente")).SetAsString(Cliente());
    if (ultimos3)
        m.ParamByName(QStringLiteral("PDATAINI")).SetValue(QDateTime(hoje.addDays(-90), QTime(0, 0)));
    m.Open();
    const double soma = m.IsEmpty() ? 0 : m.FieldByName(QStringLiteral("MEDIA")).AsFloat();
    LbMedia->setText(ultimos3 ? QStringLiteral("Média (3 meses)") : QStringLiteral("Média Mensal"));
    Caixa(QStringLiteral("MediaMensal"))->setText(Valor2(soma / TEstatisticaCompras::FDivisorMedia(m_cadastro, hoje, media3)));
}

void TFHistoricoCli::MontaOrcamentos()
{
    const QString empresa = EmpresaEscopo();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODORC, DATAORCAMENTO, TOTALORCAMENTO FROM ORCCABE WHERE ")
                    + (empresa.isEmpty() ? QString() : QStringLiteral("(CODEMPRESA = :PEmpresa) AND "))
                    + QStringLiteral("(CODCLIENTE = :PCliente) AND (CODIGOFEED IS NOT NULL) ORDER BY DATAORCAMENTO"));
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(Cliente());
    q.Open();
    QList<TCompraCliente> orcamentos;
    for (; !q.Eof(); q.Next())
        orcamentos.append({q.FieldByName(QStringLiteral("CODORC")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("DATAORCAMENTO")).AsDate(),
                           q.FieldByName(QStringLiteral("TOTALORCAMENTO")).AsFloat()});
    const TResumoCompras r = TEstatisticaCompras::FResume(orcamentos);
    if (r.vazio)
        return;
    MostraResumo(*this, r);
    const QDate hoje = QDate::currentDate();
    const bool media3 = FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 HISTMEDIA3MESES from PARACAD")).trimmed()
                        == QLatin1String("S");
    LbMedia->setText(TEstatisticaCompras::FUsaUltimos3Meses(m_cadastro, hoje, media3) ? QStringLiteral("Média (3 meses)")
                                                                                       : QStringLiteral("Média Mensal"));
    Caixa(QStringLiteral("MediaMensal"))->setText(Valor2(r.total / TEstatisticaCompras::FDivisorMedia(m_cadastro, hoje, media3)));
}

void TFHistoricoCli::MudaMedia(const QString& valor)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("update ParaCad set HistMedia3Meses = :PHistMedia3Meses"));
    q.ParamByName(QStringLiteral("PHistMedia3Meses")).SetAsString(valor);
    q.ExecSQL();
    PMontaHistorico();
    btAtrasosClick();
}

// ---------------------------------------------------------------- overdue

void TFHistoricoCli::PMontaSQLMaiorAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente)
{
    const QString aberto = DiasEntre(QStringLiteral("current_date"), QStringLiteral("D.DT_VENCIMENTO"));
    const QString pago = DiasEntre(QStringLiteral("M.DT_MOVIMENTO"), QStringLiteral("D.DT_VENCIMENTO"));
    const auto filtros = [&](const QString& sufixo) {
        QString f;
        if (!empresa.isEmpty())
            f += QStringLiteral(" and D.CODEMPRESA = :PEmpresa") + sufixo;
        if (!cliente.isEmpty())
            f += QStringLiteral(" and D.CODCLIENTE = :PCliente") + sufixo;
        return f;
    };
    q.SQL().SetText(QStringLiteral("select count(D.CODDOCTO) as NUMEROATRASOS, sum(%1) as TOTALATRASO, max(%1) as "
                                   "MAIORATRASO from DOCUREC D where D.SITUACAO in ('1', '3', '5') and %1 > 0")
                        .arg(aberto)
                    + filtros(QStringLiteral("1"))
                    + QStringLiteral(" union all select count(D.CODDOCTO), sum(%1), max(%1) from DOCUREC D join MOVIREC M "
                                     "on M.CODEMPRESA = D.CODEMPRESA and M.TIPODOCTO = D.TIPODOCTO and M.CODDOCTO = "
                                     "D.CODDOCTO and M.CODCLIENTE = D.CODCLIENTE where D.SITUACAO not in ('1', '3', '5') "
                                     "and M.TIPOMOV = '04' and %1 > 0")
                          .arg(pago)
                    + filtros(QStringLiteral("2")));
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2")}) {
        if (!empresa.isEmpty())
            q.ParamByName(QStringLiteral("PEmpresa") + s).SetAsString(empresa);
        if (!cliente.isEmpty())
            q.ParamByName(QStringLiteral("PCliente") + s).SetAsString(cliente);
    }
    q.Open();
}

void TFHistoricoCli::PMontaSQLDocAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente, int dias)
{
    const QString aberto = DiasEntre(QStringLiteral("current_date"), QStringLiteral("D.DT_VENCIMENTO"));
    const QString pago = DiasEntre(QStringLiteral("M.DT_MOVIMENTO"), QStringLiteral("D.DT_VENCIMENTO"));
    const auto filtros = [&](const QString& sufixo) {
        QString f;
        if (!empresa.isEmpty())
            f += QStringLiteral(" and D.CODEMPRESA = :PEmpresa") + sufixo;
        if (!cliente.isEmpty())
            f += QStringLiteral(" and D.CODCLIENTE = :PCliente") + sufixo;
        return f;
    };
    q.SQL().SetText(QStringLiteral("select 1 as ORDEM, D.TIPODOCTO, D.CODDOCTO from DOCUREC D where D.SITUACAO in "
                                   "('1', '3', '5') and %1 = :PDias1")
                        .arg(aberto)
                    + filtros(QStringLiteral("1"))
                    + QStringLiteral(" union all select 2, D.TIPODOCTO, D.CODDOCTO from DOCUREC D join MOVIREC M on "
                                     "M.CODEMPRESA = D.CODEMPRESA and M.TIPODOCTO = D.TIPODOCTO and M.CODDOCTO = D.CODDOCTO "
                                     "and M.CODCLIENTE = D.CODCLIENTE where D.SITUACAO not in ('1', '3', '5') and "
                                     "M.TIPOMOV = '04' and %1 = :PDias2")
                          .arg(pago)
                    + filtros(QStringLiteral("2")) + QStringLiteral(" order by 1"));
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2")}) {
        q.ParamByName(QStringLiteral("PDias") + s).SetAsInteger(dias);
        if (!empresa.isEmpty())
            q.ParamByName(QStringLiteral("PEmpresa") + s).SetAsString(empresa);
        if (!cliente.isEmpty())
            q.ParamByName(QStringLiteral("PCliente") + s).SetAsString(cliente);
    }
    q.Open();
}

bool TFHistoricoCli::FAbreMovimentosReceber(TQueryBdeDbExpress& q, const QString& empresa, const QString& tipoDocto,
                                            const QString& codDocto, const QString& cliente, const QString& tipoMov,
                                            const QString& ordem)
{
    QStringList condicoes;
    QList<QPair<QString, QString>> valores;
    for (const auto& [coluna, valor] : {std::pair{QStringLiteral("CODEMPRESA"), empresa},
                                        std::pair{QStringLiteral("TIPODOCTO"), tipoDocto},
                                        std::pair{QStringLiteral("CODDOCTO"), codDocto},
                                        std::pair{QStringLiteral("CODCLIENTE"), cliente},
                                        std::pair{QStringLiteral("TIPOMOV"), tipoMov}})
        if (!valor.trimmed().isEmpty()) {
            condicoes << coluna + QStringLiteral(" = :P") + coluna;
            valores.append({coluna, valor.trimmed()});
        }
    QString sql = QStringLiteral("SELECT * FROM MOVIREC");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // The order is the caller's own column list, never the user's text.
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    q.SQL().SetText(sql);
    for (const auto& [coluna, valor] : valores)
        q.ParamByName(QStringLiteral("P") + coluna).SetAsString(valor);
    q.Open();
    return !q.IsEmpty();
}

bool TFHistoricoCli::FAbreDocumentosReceber(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente)
{
    QString sql = QStringLiteral("SELECT DOCUREC.*, BANCOS.NOMEBANCO, CARTEIR.DESCRICAO FROM DOCUREC LEFT JOIN BANCOS ON "
                                 "BANCOS.CODBANCO = DOCUREC.CODBANCO LEFT JOIN CARTEIR ON CARTEIR.CODCART = "
                                 "DOCUREC.CODCART WHERE 1 = 1");
    if (!empresa.isEmpty())
        sql += QStringLiteral(" AND DOCUREC.CODEMPRESA = :PEmpresa");
    if (!cliente.isEmpty())
        sql += QStringLiteral(" AND DOCUREC.CODCLIENTE = :PCliente");
    if (FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 ORDEMVCTOHISTORICOCLI from PARATLM")).trimmed()
        == QLatin1String("V"))
        sql += QStringLiteral(" ORDER BY DOCUREC.DT_VENCIMENTO, DOCUREC.TIPODOCTO, DOCUREC.CODDOCTO");
    q.SQL().SetText(sql);
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    if (!cliente.isEmpty())
        q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.Open();
    return !q.IsEmpty();
}

void TFHistoricoCli::btAtrasosClick()
{
    for (const QString& n : {QStringLiteral("MediaAtraso"), QStringLiteral("MaiorAtraso"), QStringLiteral("Documento")})
        Caixa(n)->clear();
    for (const QString& n : {QStringLiteral("Protesto"), QStringLiteral("Cartorio")}) {
        Caixa(n + QStringLiteral("Qtde"))->setText(QStringLiteral("0"));
        Caixa(n + QStringLiteral("Valor"))->setText(Valor2(0));
    }
    if (Cliente().isEmpty())
        return;
    LbAguarde->show();
    LbAguarde->repaint();
    const QString cliente = Cliente();
    {
        TQueryBdeDbExpress q(m_conexao);
        PMontaSQLMaiorAtraso(q, QString(), cliente);
        QList<TLinhaAtraso> linhas;
        for (; !q.Eof(); q.Next())
            linhas.append({q.FieldByName(QStringLiteral("NUMEROATRASOS")).AsInteger(),
                           q.FieldByName(QStringLiteral("TOTALATRASO")).AsInteger(),
                           q.FieldByName(QStringLiteral("MAIORATRASO")).AsInteger()});
        const TResumoAtrasos r = TEstatisticaCompras::FResumeAtrasos(linhas);
        Caixa(QStringLiteral("MediaAtraso"))->setText(Dias(r.media));
        Caixa(QStringLiteral("MaiorAtraso"))->setText(Dias(r.maior));
        if (r.maior > 0) {
            TQueryBdeDbExpress d(m_conexao);
            PMontaSQLDocAtraso(d, QString(), cliente, r.maior);
            if (!d.IsEmpty())
                Caixa(QStringLiteral("Documento"))
                    ->setText(TEstatisticaCompras::FDocumentoAtraso(d.FieldByName(QStringLiteral("TIPODOCTO")).AsString(),
                                                                    d.FieldByName(QStringLiteral("CODDOCTO")).AsString()));
        }
    }
    // Protests and payments at the notary.
    const QString formaCartorio =
        FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 FORMAPGTOCARTORIO from PARAREC")).trimmed();
    int protestos = 0, cartorio = 0;
    double vlrProtesto = 0, vlrCartorio = 0;
    TQueryBdeDbExpress m(m_conexao);
    FAbreMovimentosReceber(m, QString(), QString(), QString(), cliente, QString());
    for (; !m.Eof(); m.Next()) {
        const auto texto = [&](const char* c) { return m.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        if (texto("TIPOMOV") == QLatin1String("03")) {
            ++protestos;
            TQueryBdeDbExpress d(m_conexao);
            d.SQL().SetText(QStringLiteral("Select Distinct Docurec.valordocto, Docurec.valordevol, Docurec.valordesc "
                                           "From Docurec Where Docurec.CodEmpresa = :P1 and Docurec.CodCliente = :P2 "
                                           "and Docurec.TipoDocto = :P3 and Docurec.CodDocto = :P4"));
            d.ParamByName(QStringLiteral("P1")).SetAsString(texto("CODEMPRESA"));
            d.ParamByName(QStringLiteral("P2")).SetAsString(texto("CODCLIENTE"));
            d.ParamByName(QStringLiteral("P3")).SetAsString(texto("TIPODOCTO"));
            d.ParamByName(QStringLiteral("P4")).SetAsString(texto("CODDOCTO"));
            d.Open();
            for (; !d.Eof(); d.Next())
                vlrProtesto += d.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()
                               - d.FieldByName(QStringLiteral("VALORDESC")).AsFloat()
                               + d.FieldByName(QStringLiteral("VALORDEVOL")).AsFloat();
        }
        if (!formaCartorio.isEmpty() && texto("CODFORMAPGTO") == formaCartorio && texto("ESTORNADO") != QLatin1String("S")) {
            ++cartorio;
            vlrCartorio += m.FieldByName(QStringLiteral("VALORMOV")).AsFloat()
                           - m.FieldByName(QStringLiteral("VALORDESC")).AsFloat()
                           + m.FieldByName(QStringLiteral("JUROSMULTA")).AsFloat();
        }
    }
    Caixa(QStringLiteral("ProtestoQtde"))->setText(QString::number(protestos));
    Caixa(QStringLiteral("ProtestoValor"))->setText(Valor2(vlrProtesto));
    Caixa(QStringLiteral("CartorioQtde"))->setText(QString::number(cartorio));
    Caixa(QStringLiteral("CartorioValor"))->setText(Valor2(vlrCartorio));
    PMontaResumoCheques();
    LbAguarde->hide();
}

QDate TFHistoricoCli::FDataReferenciaCheques() const
{
    QDate data = LoginContext().DataMovimentoData();
    if (!data.isValid())
        data = QDate::currentDate();
    const QVariant dias = FPrimeiroValor(m_conexao, QStringLiteral("select first 1 DIASSEGURANCABLOQCHEQUE from PARAPDV"));
    return dias.isNull() ? data : data.addDays(dias.toInt());
}

void TFHistoricoCli::PMontaResumoCheques()
{
    const QStringList nomes{QStringLiteral("ChDevolvidos"), QStringLiteral("ChEmAberto"),
                            QStringLiteral("ChDescNaoBaixados"), QStringLiteral("ChDescBaixados"),
                            QStringLiteral("ChBaixadosNaoDesc")};
    for (const QString& n : nomes) {
        Caixa(n + QStringLiteral("Qtde"))->setText(QStringLiteral("0"));
        Caixa(n + QStringLiteral("Valor"))->setText(Valor2(0));
    }
    // The reference date goes as a parameter, never as text in the statement.
    const QString base = QStringLiteral("select %1 as REFERENCIA, sum(VLRCHEQUE) as TOTAL, count(*) as QUANT from "
                                        "PRETERC where CODCLIENTE = :PCliente%1 and CODEMPRESA is not null and %2");
    const QStringList condicoes{
        QStringLiteral("CHDEVOLVIDO = 'S'"),
        QStringLiteral("coalesce(CHDEVOLVIDO, '') <> 'S' and coalesce(LANCADO, '') <> 'S' and CODBANCODESCONTO is null"),
        QStringLiteral("LANCADO = 'S' and CODBANCODESCONTO is not null and cast(DT_ENTRADA as date) > :PData3"),
        QStringLiteral("LANCADO = 'S' and CODBANCODESCONTO is not null and cast(DT_ENTRADA as date) <= :PData4"),
        QStringLiteral("LANCADO = 'S' and CODBANCODESCONTO is null")};
    QStringList partes;
    for (int i = 0; i < condicoes.size(); ++i)
        partes << base.arg(i + 1).arg(condicoes.at(i));
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(partes.join(QStringLiteral(" union all ")));
    for (int i = 1; i <= 5; ++i)
        q.ParamByName(QStringLiteral("PCliente%1").arg(i)).SetAsString(Cliente());
    const QDate referencia = FDataReferenciaCheques();
    q.ParamByName(QStringLiteral("PData3")).SetValue(referencia);
    q.ParamByName(QStringLiteral("PData4")).SetValue(referencia);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const int ref = q.FieldByName(QStringLiteral("REFERENCIA")).AsInteger();
        if (ref < 1 || ref > 5)
            continue;
        const TField& total = q.FieldByName(QStringLiteral("TOTAL"));
        const TField& quant = q.FieldByName(QStringLiteral("QUANT"));
        Caixa(nomes.at(ref - 1) + QStringLiteral("Qtde"))->setText(quant.IsNull() ? QStringLiteral("0") : quant.AsString());
        Caixa(nomes.at(ref - 1) + QStringLiteral("Valor"))->setText(Valor2(total.IsNull() ? 0 : total.AsFloat()));
    }
}

void PInstalaHistoricoCliente()
{
    DefineFabricaHistoricoCliente(
        [](QWidget* pai, TConexao* conexao) -> IHistoricoCliente* { return new TFHistoricoCli(pai, conexao); });
}
