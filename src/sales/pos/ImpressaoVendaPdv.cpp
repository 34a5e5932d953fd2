#include "sales/pos/ImpressaoVendaPdv.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/FuncoesNumero.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/documents/EscolhaImpressao.h"
#include "printing/documents/ImpTabCarne.h"
#include "printing/documents/ImprimirCarne.h"
#include "printing/documents/PdvLaser.h"
#include "printing/documents/Promissoria.h"
#include "printing/documents/TabPdv.h"
#include "sales/pos/ArquivoECF.h"
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/SenhaAlcada.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QString kTipo = QStringLiteral("55");

QVariant Consulta(TConexao* c, const QString& sql, const QVariantList& valores = {})
{
    TQuery q;
    q.SetConnection(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

} // namespace

TImpressaoVendaPdv::TImpressaoVendaPdv(TFPDVNFisc& tela) : m_tela(tela), m_imp(std::make_unique<TPrintFast>())
{
    m_imp->setObjectName(QStringLiteral("PrintFastPdv"));
    m_empresa = LoginContext().CodEmpresa;
    QString codigo = tela.CodPedido->text().trimmed();
    // A sale just closed by the closing form: its number is on the form.
    if (codigo.isEmpty())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = w->findChild<QLabel*>(QStringLiteral("LCodPedido")); l && !l->text().trimmed().isEmpty())
                codigo = l->text().trimmed();
    m_pedido = ZeroEsquerda(codigo, 8);
    TQuery q;
    q.SetConnection(Con());
    q.SQL().SetText(QStringLiteral("select CODCLIENTE, FATURADO, DATAPEDIDO from PEDIDOC where CODEMPRESA = :E and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    q.Open();
    if (!q.IsEmpty()) {
        m_cliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        m_faturado = q.FieldByName(QStringLiteral("FATURADO")).AsString();
        m_data = q.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
    }
    const QVariant copias = Consulta(Con(), QStringLiteral("select first 1 NUMCOPPAD from PARAFAT"));
    NumCopias = copias.isValid() && copias.toInt() > 0 ? QString::number(copias.toInt()) : QStringLiteral("1");
}

TImpressaoVendaPdv::~TImpressaoVendaPdv() = default;

TConexao* TImpressaoVendaPdv::Con() { return m_tela.ConexaoVenda(); }

QString TImpressaoVendaPdv::Par(const char* tabela, const char* coluna)
{
    // Fixed table and column names only.
    return Consulta(Con(), QStringLiteral("select first 1 %1 from %2").arg(QLatin1String(coluna), QLatin1String(tabela)))
        .toString()
        .trimmed();
}

bool TImpressaoVendaPdv::FTemLinhas(const QString& tabela)
{
    return Consulta(Con(), QStringLiteral("select count(*) from ") + tabela).toInt() > 0;
}

bool TImpressaoVendaPdv::FImprimeDAVImpressoraFiscal(TConexao* conexao)
{
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select m.IMPORTAPEDIDO, t.IMPRIMEDAVIMPFISCAL from PARAMECF m, PARATLM t where "
                                       "m.CODEMPRESA = :E"));
        q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
        q.Open();
        return !q.IsEmpty() && q.DataSet()->Fields(0).AsString().trimmed() == QLatin1String("S") &&
               q.DataSet()->Fields(1).AsString().trimmed() == QLatin1String("S");
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Problemas ao buscar campos da base de dados.\r") + QString::fromUtf8(e.what()) +
                 QStringLiteral("\rAtualizar a base de dados pode solucionar o problema."));
        return false;
    }
}

QString TImpressaoVendaPdv::TextoDAVImpressoraFiscal()
{
    return QStringLiteral("O sistema está configurado para imprimir o DAV somente em impressora fiscal");
}

void TImpressaoVendaPdv::PPreparaImpressao()
{
    Modelo1 = Modelo2 = true;
    if (Par("PARAMECF", "USAPREVENDA") == QLatin1String("S")) {
        MsgInformacao(QStringLiteral("Não será possível imprimir o pedido, pois a filial utiliza pré-venda."));
        return;
    }
    PEscolheImpressao();
    if (FPodeImprimir()) {
        if (!Par("PARATLM", "CAMINHOIMPLASER").isEmpty()) {
            // The laser print ends the sale on the screen: the order code is
            // kept for the second document and cleared at the end.
            const QString codigoGuardado = m_tela.CodPedido->text();
            if (!Par("PARATLM", "CAMINHOIMPLASER2").isEmpty())
                PImprime();
            PImprimeLaser();
            m_tela.CodPedido->setText(codigoGuardado);
            PImprimeTabPDV2();
            m_tela.CodPedido->clear();
        } else
            PImprime();
    }
    m_tela.VendaCarregada = false;
}

void TImpressaoVendaPdv::PEscolheImpressao()
{
    if (!Par("PARATLM", "CAMINHOIMPLASER").isEmpty() && !Par("PARATLM", "CAMINHOIMPLASER2").isEmpty()) {
        TFEscolhaImpressao d(&m_tela, Con());
        int copias = NumCopias.toInt() > 0 ? NumCopias.toInt() : 1;
        QString validade = Consulta(Con(), QStringLiteral("select DATAVALIDADE from COMPPEDIDOC where CODPEDIDO = :P and "
                                                          "TIPOPEDIDO = '55' and CODEMPRESA = :E and CODCLIENTE = :C"),
                                    {m_pedido, m_empresa, m_cliente})
                               .toDate()
                               .toString(QStringLiteral("dd/MM/yyyy"));
        d.PExecuta(copias, Modelo1, m_data, validade, Modelo2);
        if (!validade.trimmed().isEmpty())
            PGravaDataValidade(validade);
        NumCopias = QString::number(copias);
        return;
    }
    if (Par("PARAFAT", "ALTNUMCOP") != QLatin1String("S"))
        return;
    QString copias = QStringLiteral("1");
    for (;;) {
        QString valor = QStringLiteral("1");
        if (!PerguntaValor(QStringLiteral("Impressão"), QStringLiteral("Número de cópias"), valor)) {
            copias = QStringLiteral("1");
            break;
        }
        if (FSoDigitos(valor.trimmed())) {
            copias = valor.trimmed();
            break;
        }
    }
    NumCopias = copias;
}

bool TImpressaoVendaPdv::FPodeImprimir()
{
    if (m_tela.Opcao() == TOpcao::Inclusao || Par("PARATLM", "PEDESENHAREIMPRESSAOPDV") != QLatin1String("S") ||
        m_faturado != QLatin1String("S"))
        return true;
    QString senha;
    if (!PerguntaValor(QStringLiteral("Senha"), QStringLiteral("Digite a senha para reimpressão do pedido."), senha, true))
        return false;
    // The release password is kept as a salted hash; an empty one never matches.
    const QString guardada = Par("PARACAD", "SENHALIB");
    if (!guardada.isEmpty() && FVerificaSenha(senha.trimmed().toUpper(), guardada))
        return true;
    MsgAviso(QStringLiteral("Senha Inválida."));
    return false;
}

void TImpressaoVendaPdv::PImprime()
{
    PGravaArquivoECF(Con(), m_empresa, m_cliente, kTipo, m_pedido);
    QString resposta1 = QStringLiteral("C");
    // Without a layout of the sale document there is nothing to ask about.
    if (FTemLinhas(QStringLiteral("TABPDV"))) {
        TTelaImp tela(&m_tela, Con());
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = QStringLiteral("TabPDV");
        OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
        ExecutaDialogo(&tela);
        Resposta = OpcoesImpressao().OpcaoImpressao;
        if (Resposta != QLatin1String("C") && Consulta(Con(), QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                                                            "RDB$RELATION_NAME = 'PARAFAT' and "
                                                                            "RDB$FIELD_NAME = 'GAVETABEMATECH'"))
                                                      .toInt() > 0)
            m_tela.AbreGavetaClick();
        if (Resposta == QLatin1String("V") && Par("PARAPDV", "NAOVISUALIZAIMPRESSAO") == QLatin1String("S") &&
            !TFSenhaLiberacao::FPedeLiberacao(true))
            return;
        resposta1 = Resposta;
        FiltroLayout.clear();
        PGeraImpressao(QStringLiteral("TabPDV"));
    }
    PImprimeTabPDV2();
    const QString resposta2 = Resposta;
    for (const QString& r : {resposta1, resposta2})
        if (r == QLatin1String("V") || r == QLatin1String("I")) {
            PAtualizaQtdeImpressao();
            break;
        }
    if (Par("PARAFAT", "IMPPROMISSORIAS") == QLatin1String("S"))
        TDmPromissoria(Con()).PImprimePromissorias(m_empresa, m_cliente, m_pedido, kTipo);
    ImpCarne();
}

void TImpressaoVendaPdv::PImprimeLaser()
{
    PGravaArquivoECF(Con(), m_empresa, m_cliente, kTipo, m_pedido);
    bool impresso = false;
    if (Modelo1 || Modelo2) {
        const int copias = NumCopias.trimmed().toInt() > 0 ? NumCopias.trimmed().toInt() : 1;
        const QString caminhos[] = {Par("PARATLM", "CAMINHOIMPLASER"), Par("PARATLM", "CAMINHOIMPLASER2")};
        const bool escolhidos[] = {Modelo1, Modelo2};
        for (int modelo = 1; modelo <= 2; ++modelo) {
            if (!escolhidos[modelo - 1] || caminhos[modelo - 1].isEmpty())
                continue;
            TFPDVLaser laser(Con());
            laser.PPreparaRelatorio(m_empresa, m_pedido, kTipo, m_cliente);
            QPrinter impressora(QPrinter::HighResolution);
            if (!ArquivoPdfLaser().isEmpty()) {
                impressora.setOutputFormat(QPrinter::PdfFormat);
                impressora.setOutputFileName(modelo == 1 ? ArquivoPdfLaser()
                                                         : ArquivoPdfLaser().section(QLatin1Char('.'), 0, -2) +
                                                               QStringLiteral("-2.pdf"));
            }
            impressora.setCopyCount(copias);
            laser.PDesenha(impressora, modelo);
            impresso = true;
        }
    }
    if (impresso)
        PIncrementaContagemImpressao();
    if (Par("PARAFAT", "IMPPROMISSORIAS") == QLatin1String("S"))
        TDmPromissoria(Con()).PImprimePromissorias(m_empresa, m_cliente, m_pedido, kTipo);
    ImpCarne();
}

void TImpressaoVendaPdv::ImpCarne()
{
    if (Par("PARAFAT", "CARNEPADRAO") != QLatin1String("S"))
        return;
    if (Consulta(Con(), QStringLiteral("select count(*) from DOCUREC where NUMDOCORIG = :D and CODCLIENTE = :C and "
                                       "CODEMPRESA = :E"),
                 {kTipo + m_pedido, m_cliente, m_empresa})
            .toInt() == 0)
        return;
    if (Consulta(Con(), QStringLiteral("select count(*) from TABCARNE where SELECIONADO_IMPRESSO = 'S'")).toInt() > 0) {
        TPrintFast imp;
        TDmImpTabCarne(Con()).PImprimeCarnes(NumCopias.trimmed().toInt(), kTipo, m_pedido, m_cliente, imp);
    } else if (Par("PARAPDV", "CARNERAVE") == QLatin1String("S"))
        TFImprimirCarne(Con()).PImprimeCarne(m_empresa, kTipo, m_pedido);
    else
        PCarneTexto();
}

void TImpressaoVendaPdv::PCarneTexto()
{
    TTelaImp tela(&m_tela, Con());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("FPDVNFisc");
    tela.setWindowTitle(QStringLiteral("Impressão de Carnê - Você Deseja?"));
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    tela.setWindowTitle(QStringLiteral("Você Deseja?"));
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C")) {
        m_tela.PCamposLimpa();
        m_tela.PFinalBotoesDesab();
        m_tela.show();
        return;
    }
    TPrintFast imp;
    imp.Preview = resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, Con());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, Con());
    if (!ConfiguraPrintFast(imp, QStringLiteral("FPDVNFisc"), relatorP, rlPadrao))
        return;
    // The slips are a form of their own, 160 columns wide, with no page header.
    imp.PageHeader = false;
    imp.PageWidth = std::max(imp.PageWidth, 160);
    auto texto = [](TQuery& q, const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    TQuery filial;
    filial.SetConnection(Con());
    filial.SQL().SetText(QStringLiteral("select NOMEEMPRESA, TELEFONE, ENDERECO from FILIAIS where CODEMPRESA = :E"));
    filial.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    filial.Open();
    TQuery cliente;
    cliente.SetConnection(Con());
    cliente.SQL().SetText(QStringLiteral("select C.CODCLIENTE, C.NOME, C.ENDERECO, V.CODVENDEDOR, V.NOME as NOMEVENDEDOR from "
                                         "PEDIDOC P left join CLIENTE C on C.CODCLIENTE = P.CODCLIENTE left join VENDEND V on "
                                         "V.CODVENDEDOR = P.CODVENDEDOR where P.CODEMPRESA = :E and P.TIPOPEDIDO = '55' and "
                                         "P.CODPEDIDO = :P"));
    cliente.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    cliente.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    cliente.Open();
    TQuery docs;
    docs.SetConnection(Con());
    docs.SQL().SetText(QStringLiteral("select * from DOCUREC where NUMDOCORIG = :D and CODCLIENTE = :C and CODEMPRESA = :E"));
    docs.ParamByName(QStringLiteral("D")).SetAsString(kTipo + m_pedido);
    docs.ParamByName(QStringLiteral("C")).SetAsString(m_cliente);
    docs.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    docs.Open();
    const int total = docs.RecordCount();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto col = [&imp](const QString& t, int c) { imp.PImprimeColuna(QString(), t, c, false); };
        auto fim = [&imp] { imp.PImprimeColuna(QString(), QString(), 0, true); };
        int n = 0;
        for (docs.First(); !docs.Eof(); docs.Next()) {
            const QString parcela = QStringLiteral("%1/%2").arg(++n).arg(total);
            const QString venc = docs.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
            const QString valor = FFormataValorMascara(QStringLiteral("###,##0.00"), docs.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat());
            col(texto(filial, "NOMEEMPRESA"), 30);
            col(texto(filial, "TELEFONE"), 135);
            fim();
            col(texto(filial, "ENDERECO"), 30);
            col(LoginContext().Usuario, 135);
            fim();
            col(texto(filial, "TELEFONE"), 30);
            col(texto(cliente, "CODVENDEDOR") + QStringLiteral(" - ") + texto(cliente, "NOMEVENDEDOR"), 135);
            fim();
            fim();
            col(texto(cliente, "CODCLIENTE"), 143);
            fim();
            col(texto(cliente, "CODCLIENTE"), 5);
            col(texto(cliente, "NOME"), 30);
            fim();
            col(texto(cliente, "ENDERECO"), 30);
            col(texto(docs, "CODDOCTO"), 143);
            fim();
            fim();
            col(parcela, 143);
            fim();
            fim();
            col(venc, 143);
            fim();
            col(texto(docs, "CODDOCTO"), 5);
            col(parcela, 23);
            col(venc, 39);
            col(valor, 65);
            fim();
            col(valor, 143);
            fim();
            fim();
            col(docs.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate().toString(QStringLiteral("dd/MM/yyyy")), 39);
            fim();
            for (int i = 0; i < 7; ++i)
                fim();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        imp.PFinalizaRelatorio();
        throw;
    }
    QApplication::restoreOverrideCursor();
    imp.PFinalizaRelatorio();
}

void TImpressaoVendaPdv::PImprimeTabPDV2()
{
    Resposta = QStringLiteral("C");
    if (FTemLinhas(QStringLiteral("TABPDV2"))) {
        TTelaImp tela(&m_tela, Con());
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = QStringLiteral("TabPDV2");
        OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
        ExecutaDialogo(&tela);
        Resposta = OpcoesImpressao().OpcaoImpressao;
        // The groups of the list are bound one by one in the item query.
        FiltroLayout = FCodigosGrupoLista(Par("PARATLM", "GRUPOETQPRODPDV"));
        try {
            PGeraImpressao(QStringLiteral("TabPDV2"));
        } catch (...) {
            FiltroLayout.clear();
            throw;
        }
    }
    FiltroLayout.clear();
}

void TImpressaoVendaPdv::PGeraImpressao(const QString& layout)
{
    if (Resposta == QLatin1String("C"))
        return;
    TPrintFast& imp = *m_imp;
    imp.Preview = Resposta == QLatin1String("V");
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, Con());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, Con());
    if (!ConfiguraPrintFast(imp, layout, relatorP, rlPadrao))
        return;
    if (NumCopias.trimmed().isEmpty())
        NumCopias = QStringLiteral("1");
    bool ok = false;
    const int vias = NumCopias.trimmed().toInt(&ok);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The report is finished on every path, so that the port or spool is never left open.
    try {
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um número inteiro válido.").arg(NumCopias));
        TFonteTabPdvBanco fonte(Con(), imp);
        fonte.Grupos = FiltroLayout;
        fonte.Guardado = m_pedido;
        fonte.Carrega(m_pedido);
        fonte.ListaCheques = PCarregaMatrizCheques();
        for (int via = 1; via <= vias; ++via) {
            fonte.Via = via;
            fonte.Vias = vias;
            if (FiltroLayout.isEmpty() && FImpressaoPedidoDefinida())
                FImpressaoPedido()(m_empresa, m_pedido, layout, vias, via, imp, Con());
            else
                TImprimeTabPdv(fonte, layout).PImprimeTabPDV();
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        imp.PFinalizaRelatorio();
        throw;
    }
    QApplication::restoreOverrideCursor();
    imp.PFinalizaRelatorio();
}

QList<TChequeTabPdv> TImpressaoVendaPdv::PCarregaMatrizCheques()
{
    TQuery q;
    q.SetConnection(Con());
    q.SQL().SetText(QStringLiteral("select DT_EMISSAO, DT_ENTRADA, CODCLIENTE, CGCCPF, SACADO, CODBANCO, NOMEBANCO, CODAGEN, "
                                   "CONTA, NUMCHEQUE, VLRCHEQUE from PRETERC where CODEMPRESA = :E and NUMDOCORIG = :D"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("D")).SetAsString(kTipo + m_pedido);
    q.Open();
    QList<TChequeTabPdv> cheques;
    auto t = [&q](const char* c, int largura) { return q.FieldByName(QString::fromLatin1(c)).AsString().left(largura); };
    // The print table holds 100 cheques; the layout names no more than that.
    for (; !q.Eof() && cheques.size() < 100; q.Next())
        cheques << TChequeTabPdv{t("DT_EMISSAO", 10), t("DT_ENTRADA", 10), t("CODCLIENTE", 8), t("CGCCPF", 14),
                                 t("SACADO", 45),     t("CODBANCO", 4),    t("CODAGEN", 5),    t("NOMEBANCO", 20),
                                 t("CONTA", 15),      t("NUMCHEQUE", 10),  q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat()};
    return cheques;
}

void TImpressaoVendaPdv::PAtualizaQtdeImpressao()
{
    try {
        TTransacao t(Con());
        TQuery q;
        q.SetConnection(Con());
        q.SQL().SetText(QStringLiteral("update PEDIDOC set QTDEIMPRESSAO = coalesce(QTDEIMPRESSAO, 0) + 1 where CODEMPRESA = :E "
                                       "and TIPOPEDIDO = '55' and CODPEDIDO = :P and CODCLIENTE = :C"));
        q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
        q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
        q.ParamByName(QStringLiteral("C")).SetAsString(m_cliente);
        q.ExecSQL();
        t.Confirma();
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a atualização do controle de impressão do pedido:\r") +
                 QString::fromUtf8(e.what()));
    }
}

void TImpressaoVendaPdv::PIncrementaContagemImpressao()
{
    try {
        TTransacao t(Con());
        TQuery q;
        q.SetConnection(Con());
        q.SQL().SetText(QStringLiteral("update PEDIDOC set VEZESIMPRESSO = coalesce(VEZESIMPRESSO, 0) + 1 where CODEMPRESA = :E "
                                       "and TIPOPEDIDO = '55' and CODPEDIDO = :P"));
        q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
        q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
        q.ExecSQL();
        t.Confirma();
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a atualização do controle de impressão do pedido:\r") +
                 QString::fromUtf8(e.what()));
    }
}

void TImpressaoVendaPdv::PGravaDataValidade(const QString& dataValidade)
{
    try {
        TTransacao t(Con());
        const QDate data = QDate::fromString(dataValidade.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const bool existe = Consulta(Con(), QStringLiteral("select count(*) from COMPPEDIDOC where CODPEDIDO = :P and "
                                                           "TIPOPEDIDO = '55' and CODEMPRESA = :E and CODCLIENTE = :C"),
                                     {m_pedido, m_empresa, m_cliente})
                                .toInt() > 0;
        TQuery q;
        q.SetConnection(Con());
        q.SQL().SetText(existe ? QStringLiteral("update COMPPEDIDOC set DATAVALIDADE = :D where CODPEDIDO = :P and TIPOPEDIDO = "
                                                "'55' and CODEMPRESA = :E and CODCLIENTE = :C")
                               : QStringLiteral("insert into COMPPEDIDOC (DATAVALIDADE, CODPEDIDO, TIPOPEDIDO, CODEMPRESA, "
                                                "CODCLIENTE) values (:D, :P, '55', :E, :C)"));
        q.ParamByName(QStringLiteral("D")).SetAsDate(data);
        q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
        q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
        q.ParamByName(QStringLiteral("C")).SetAsString(m_cliente);
        q.ExecSQL();
        t.Confirma();
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Não foi possível atualizar a data de validade pelo seguinte motivo: \r") +
                 QString::fromUtf8(e.what()) + QStringLiteral("\rAtualize a base de dados e tente novamente."));
    }
}
