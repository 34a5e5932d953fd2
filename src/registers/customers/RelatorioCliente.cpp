/*
 * Turns the texts of one customer, as the register shows them, into the ordered pieces of a text
 * report. Each piece carries its start column and whether the printed line ends after it, so a
 * piece with Fim false lets the next piece continue on the same line. Groups with nothing to show
 * are skipped, and lines of spaces separate the groups.
 */
#include "registers/customers/RelatorioCliente.h"

QVector<TLinhaRelCliente> FLinhasRelCliente(const TDadosRelCliente& d)
{
    QVector<TLinhaRelCliente> r;
    // By default a piece starts at column 2 and ends its line.
    auto linha = [&r](const QString& texto, int coluna = 2, bool fim = true) { r.append({texto, coluna, fim}); };
    // Sixteen spaces, printed as a separator line between groups.
    const QString branco(16, QLatin1Char(' '));
    linha(QStringLiteral("Código.....: ") + d.Codigo);
    linha(QStringLiteral("Nome.......: ") + d.Nome
          + (d.Nascimento.isEmpty() ? QString() : QStringLiteral("     Data Nascimento: ") + d.Nascimento));
    linha(QStringLiteral("Tipo Pessoa: ") + d.TipoPessoa);
    linha(QStringLiteral("CNPJ/CPF.: ") + d.Documento + QStringLiteral("     Insc. Est.: ") + d.InscEst);
    linha(QStringLiteral(" "));
    // Fim false keeps the line open, so the renewal date prints on the same line at column 40.
    linha(QStringLiteral("Cliente desde....: ") + d.Cadastro, 2, false);
    linha(QStringLiteral("Renovar em: ") + d.Renovacao, 40);
    linha(QStringLiteral("Limite de Crédito: ") + d.Limite);
    linha(branco);
    if (!d.Fantasia.isEmpty()) {
        linha(QStringLiteral("Nome Fantasia.: ") + d.Fantasia);
        linha(branco);
    }
    linha(QStringLiteral("Endereço: ") + d.Endereco + QStringLiteral("         CEP: ") + d.Cep);
    // Column 12 is 2 plus the 10-character "Endereço: " caption, so the continuation line starts
    // under the address text.
    linha(d.Bairro + QStringLiteral(" - ") + d.Cidade + QStringLiteral(" - ") + d.Estado, 12);
    linha(QStringLiteral("Fone....: ") + d.Fone + QStringLiteral("           Fax: ") + d.Fax);
    // Free fields and descriptions print in the order given, each one only when its value is
    // non-empty.
    for (const auto& [titulo, valor] : d.CamposLivres)
        if (!valor.isEmpty())
            linha(titulo + QStringLiteral("....: ") + valor);
    linha(QStringLiteral("Contato.: ") + d.Contato);
    linha(branco);
    for (const auto& [rotulo, descricao] : d.Descricoes)
        if (!descricao.isEmpty())
            linha(rotulo + descricao);
    if (!d.EMail.isEmpty())
        linha(QStringLiteral("E-mail........: ") + d.EMail);
    // The supplier line needs both the visibility flag and a code; the name is added after " / "
    // only when present.
    if (d.FornecedorVisivel && !d.Fornecedor.isEmpty())
        linha(QStringLiteral("Fornecedor....: ") + d.Fornecedor
              + (d.NomeFornecedor.isEmpty() ? QString() : QStringLiteral(" / ") + d.NomeFornecedor));
    if (!d.HomePage.isEmpty())
        linha(QStringLiteral("Home Page.....: ") + d.HomePage);
    if (!d.Observacao.isEmpty())
        linha(QStringLiteral("Observação....: ") + d.Observacao);
    linha(branco);
    if (!d.EnderecoCob.isEmpty()) {
        linha(QStringLiteral("Endereco de Cobrança: ") + d.EnderecoCob + QStringLiteral("     CEP: ") + d.CepCob);
        // Column 24 is 2 plus the 22-character caption above; the delivery line below uses 23 for
        // its 21-character caption.
        linha(d.BairroCob + QStringLiteral(" - ") + d.CidadeCob + QStringLiteral(" - ") + d.EstadoCob, 24);
    }
    linha(branco);
    if (!d.EnderecoEnt.isEmpty()) {
        linha(QStringLiteral("Endereco de Entrega: ") + d.EnderecoEnt + QStringLiteral("     CEP: ") + d.CepEnt);
        linha(d.BairroEnt + QStringLiteral(" - ") + d.CidadeEnt + QStringLiteral(" - ") + d.EstadoEnt, 23);
    }
    linha(branco);
    if (!d.Dependentes.isEmpty()) {
        // The caption keeps the line open, so the first dependent prints beside it at column 15 (2
        // plus the 13-character caption) and the others below it.
        linha(QStringLiteral("Dependentes: "), 2, false);
        for (const QString& dependente : d.Dependentes)
            linha(dependente, 15);
    }
    return r;
}
