// "&Imprimir" of the customer register: the customer on screen as an
// 80-column text report ("Relatório de Cliente").
#include "registers/customers/Cliente.h"

#include <algorithm>

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void TFCadClie::BtImprimirClick()
{
    TTelaImp tela(this, Conexao());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = objectName();
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PRelCli"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.PageWidth = 80;
    pf.Preview = resposta == QLatin1String("V");
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("Relatório de Cliente");
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    pf.HeaderData.Right2 = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, Conexao());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, Conexao());
    if (!ConfiguraPrintFast(pf, objectName(), relatorP, rlPadrao))
        return;
    pf.PageWidth = 80;
    auto linha = [&pf](const QString& texto, int coluna = 2, bool fim = true) { pf.PImprimeColuna(QString(), texto, coluna, fim); };
    const QString branco(16, QLatin1Char(' '));
    // A masked edit left empty shows only its literals: nothing is printed.
    auto t = [](const QLineEdit* e) {
        const QString texto = e->text().trimmed();
        if (!e->inputMask().isEmpty() && !std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            return QString();
        return texto;
    };
    linha(QStringLiteral("Código.....: ") + t(CodCliente));
    linha(QStringLiteral("Nome.......: ") + t(Nome)
          + (Dt_Nascimento->Vazia() ? QString() : QStringLiteral("     Data Nascimento: ") + Dt_Nascimento->text()));
    linha(QStringLiteral("Tipo Pessoa: ") + MostraTipoPes->currentText());
    linha(QStringLiteral("CNPJ/CPF.: ") + t(CGCCPF) + QStringLiteral("     Insc. Est.: ") + t(InscEst));
    linha(QStringLiteral(" "));
    linha(QStringLiteral("Cliente desde....: ") + Dt_Cadastro->Data(), 2, false);
    linha(QStringLiteral("Renovar em: ") + Dt_ValCad->Data(), 40);
    linha(QStringLiteral("Limite de Crédito: ") + LimiteCredito->text());
    linha(branco);
    if (!t(NomeFantasia).isEmpty()) {
        linha(QStringLiteral("Nome Fantasia.: ") + t(NomeFantasia));
        linha(branco);
    }
    linha(QStringLiteral("Endereço: ") + t(Endereco) + QStringLiteral("         CEP: ") + t(Cep));
    linha(t(Bairro) + QStringLiteral(" - ") + ParCidade->Descricao() + QStringLiteral(" - ") + t(Estado), 12);
    linha(QStringLiteral("Fone....: ") + t(Fone) + QStringLiteral("           Fax: ") + t(Fax));
    for (int i = 0; i < 10; ++i)
        if (!t(EdCampoLivre[i]).isEmpty())
            linha(CampoLivre[i]->text() + QStringLiteral("....: ") + t(EdCampoLivre[i]));
    linha(QStringLiteral("Contato.: ") + t(Contato));
    linha(branco);
    const struct {
        TCodigoDescricao* par;
        const char* rotulo;
    } pares[] = {{ParClasCli, "Status........: "},  {ParSegmento, "Segmento......: "}, {ParVendedor, "Vendedor......: "},
                 {ParTranspt, "Transportadora: "}, {ParPrazo, "Prazo de Pagto: "},    {ParConta, "Conta Contábil: "}};
    for (const auto& p : pares)
        if (!p.par->Descricao().isEmpty())
            linha(QString::fromUtf8(p.rotulo) + p.par->Descricao());
    if (!t(EMail).isEmpty())
        linha(QStringLiteral("E-mail........: ") + t(EMail));
    if (m_fornecedorVisivel && !t(CodFornec).isEmpty())
        linha(QStringLiteral("Fornecedor....: ") + t(CodFornec)
              + (t(MostraFornecedor).isEmpty() ? QString() : QStringLiteral(" / ") + t(MostraFornecedor)));
    if (!t(HomePage).isEmpty())
        linha(QStringLiteral("Home Page.....: ") + t(HomePage));
    if (!Observacao->toPlainText().trimmed().isEmpty())
        linha(QStringLiteral("Observação....: ") + Observacao->toPlainText().trimmed());
    linha(branco);
    if (!t(EnderecoCob).isEmpty()) {
        linha(QStringLiteral("Endereco de Cobrança: ") + t(EnderecoCob) + QStringLiteral("     CEP: ") + t(CepCob));
        linha(t(BairroCob) + QStringLiteral(" - ") + ParCidadeCob->Descricao() + QStringLiteral(" - ") + t(EstadoCob), 24);
    }
    linha(branco);
    if (!t(EnderecoEnt).isEmpty()) {
        linha(QStringLiteral("Endereco de Entrega: ") + t(EnderecoEnt) + QStringLiteral("     CEP: ") + t(CepEnt));
        linha(t(BairroEnt) + QStringLiteral(" - ") + ParCidadeEnt->Descricao() + QStringLiteral(" - ") + t(EstadoEnt), 23);
    }
    linha(branco);
    const QStringList dependentes = Consultas().Dependentes(t(CodCliente));
    if (!dependentes.isEmpty()) {
        linha(QStringLiteral("Dependentes: "), 2, false);
        for (const QString& dependente : dependentes)
            linha(dependente, 15);
    }
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}
