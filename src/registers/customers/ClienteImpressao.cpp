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
#include "registers/customers/ListagemTexto.h"
#include "registers/customers/RelatorioCliente.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void TFCadClie::BtImprimirClick()
{
    // FDestinoListagem returns the chosen destination: "C" ends here with nothing printed, "V"
    // turns on the preview below, and any other answer prints directly.
    const QString resposta = FDestinoListagem(this, Conexao(), objectName());
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf(this);
    pf.setObjectName(QStringLiteral("PRelCli"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.PageWidth = 80;
    pf.Preview = resposta == QLatin1String("V");
    pf.PageHeader = true;
    FCabecalhoListagem(pf, QStringLiteral("Relatório de Cliente"));
    pf.HeaderData.Right2 = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // When FIniciaListagem returns false the report is dropped before any line is printed.
    if (!FIniciaListagem(pf, Conexao(), objectName()))
        return;
    // The width is set again after FIniciaListagem so the lines below are laid out on 80 columns
    // whatever that call left in it.
    pf.PageWidth = 80;
    // A masked edit left empty shows only its literals: nothing is printed.
    auto t = [](const QLineEdit* e) {
        const QString texto = e->text().trimmed();
        // For example, an empty masked phone shows "(  )    -    ", which has no letter or digit
        // and so prints as nothing; an unmasked edit is printed as trimmed.
        if (!e->inputMask().isEmpty() && !std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            return QString();
        return texto;
    };
    QList<QPair<QString, QString>> livres, descricoes;
    // Each of the ten free fields pairs its caption label with its typed text, so an unused field
    // still carries its caption.
    for (int i = 0; i < 10; ++i)
        livres.append({CampoLivre[i]->text(), t(EdCampoLivre[i])});
    const QPair<TCodigoDescricao*, const char*> pares[] = {
        {ParClasCli, "Status........: "}, {ParSegmento, "Segmento......: "}, {ParVendedor, "Vendedor......: "},
        {ParTranspt, "Transportadora: "}, {ParPrazo, "Prazo de Pagto: "},    {ParConta, "Conta Contábil: "}};
    for (const auto& [par, rotulo] : pares)
        descricoes.append({QString::fromUtf8(rotulo), par->Descricao()});
    // The aggregate follows TDadosRelCliente's member order, so a field added there must be added
    // here in the same place; an empty birth date prints as nothing, and the dependants are looked
    // up by the cleaned customer code.
    const TDadosRelCliente d{t(CodCliente), t(Nome), Dt_Nascimento->Vazia() ? QString() : Dt_Nascimento->text(),
                             MostraTipoPes->currentText(), t(CGCCPF), t(InscEst), Dt_Cadastro->Data(), Dt_ValCad->Data(),
                             LimiteCredito->text(), t(NomeFantasia), t(Endereco), t(Cep), t(Bairro), ParCidade->Descricao(),
                             t(Estado), t(Fone), t(Fax), livres, t(Contato), descricoes, t(EMail), t(HomePage),
                             Observacao->toPlainText().trimmed(), m_fornecedorVisivel, t(CodFornec), t(MostraFornecedor),
                             t(EnderecoCob), t(CepCob), t(BairroCob), ParCidadeCob->Descricao(), t(EstadoCob),
                             t(EnderecoEnt), t(CepEnt), t(BairroEnt), ParCidadeEnt->Descricao(), t(EstadoEnt),
                             Consultas().Dependentes(t(CodCliente))};
    // FLinhasRelCliente decides each line's text and columns; this loop only places them.
    for (const TLinhaRelCliente& l : FLinhasRelCliente(d))
        pf.PImprimeColuna(QString(), l.Texto, l.Coluna, l.Fim);
    // The last page is closed before the report is finished.
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}
