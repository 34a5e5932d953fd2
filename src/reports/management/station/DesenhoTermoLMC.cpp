/*
 * Draws one LMC term page on the canvas: a header with the sheet, title and order number; body
 * lines that step down by 8; the branch data and the place and date; and two signature blocks for
 * the partner and the accountant. Positions are laid out around a centre of 105 between margins of
 * 25 and 185.
 */
#include "reports/management/station/DesenhoTermoLMC.h"

#include "core/FuncoesNumero.h"
#include "printing/Canvas.h"

void PDesenhaTermoLMC(TCanvasRelatorio& c, const TDadosTermoLMC& d)
{
    const double meio = 105, esq = 25, dir = 185;
    c.DefineFonte(9);
    // The sheet number is padded to three digits, right-aligned at the right margin.
    c.Texto(dir, 20, QStringLiteral("Folha: %1").arg(d.Folha, 3, 10, QLatin1Char('0')), TAlinhamentoCanvas::Direita);
    c.DefineFonte(16, true);
    c.Texto(meio, 40, QStringLiteral("TERMO DE") + d.Termo.toUpper(), TAlinhamentoCanvas::Centro);
    c.DefineFonte(12, true);
    c.Texto(meio, 50, QStringLiteral("LIVRO DE MOVIMENTAÇÃO DE COMBUSTÍVEIS - LMC"), TAlinhamentoCanvas::Centro);
    c.Texto(meio, 58, QStringLiteral("Nº de ordem: %1").arg(d.OrdemLMC), TAlinhamentoCanvas::Centro);
    c.DefineFonte(11);
    double y = 80;
    const double linha = 8;
    auto texto = [&](const QString& t) {
        c.Texto(esq, y, t);
        y += linha;
    };
    // QuantFolhas starts with the six-digit sheet count, so its first six characters close the
    // range from 000001. From position 7, past the space, the rest of its phrase continues on the
    // next line.
    texto(QStringLiteral("Este livro contém ") + d.NumFolhas + QStringLiteral(" folhas numeradas de 000001 a ") +
          d.QuantFolhas.left(6));
    texto(d.QuantFolhas.mid(7) + QStringLiteral(" do estabelecimento abaixo:"));
    y += linha;
    texto(QStringLiteral("Empresa......: ") + d.NomeEmpresa);
    texto(QStringLiteral("Endereço.....: ") + d.Endereco);
    texto(QStringLiteral("Bairro.......: ") + d.Bairro + QStringLiteral("   CEP: ") + d.Cep);
    texto(QStringLiteral("Cidade.......: ") + d.Cidade + QStringLiteral(" - ") + d.Estado);
    texto(QStringLiteral("CNPJ.........: ") + d.Cgc);
    texto(QStringLiteral("Insc. Estadual: ") + d.InscEst + QStringLiteral("   Insc. Municipal: ") + d.InscMunicipal);
    texto(QStringLiteral("Reg. Junta Comercial: ") + d.RegistroJunta);
    texto(QStringLiteral("Distribuidora: ") + d.Distribuidora);
    // The storage is formatted through the mask with thousands grouping and no decimals.
    texto(QStringLiteral("Capacidade de armazenamento: ") + FFormataValorMascara(QStringLiteral("###,###,##0"), d.Armazenamento).trimmed() +
          QStringLiteral(" litros"));
    y += 2 * linha;
    c.Texto(meio, y, d.CidadeData, TAlinhamentoCanvas::Centro);
    y += 4 * linha;
    // Draws two signature lines, each 70 wide, at the left and right margins. The names and
    // documents below are centred on their midpoints, esq + 35 and dir - 35.
    c.Linha(esq, y, esq + 70, y);
    c.Linha(dir - 70, y, dir, y);
    // Stepping less than a full line keeps the name and the CPF/CRC close under each signature
    // line.
    y += linha - 3;
    c.DefineFonte(9);
    c.Texto(esq + 35, y, d.SocioPrincipal, TAlinhamentoCanvas::Centro);
    c.Texto(dir - 35, y, d.NomeContadorPrincipal, TAlinhamentoCanvas::Centro);
    y += linha - 3;
    c.Texto(esq + 35, y, QStringLiteral("CPF: ") + d.CpfPrincipal, TAlinhamentoCanvas::Centro);
    c.Texto(dir - 35, y, QStringLiteral("CRC: ") + d.CrcPrincipal, TAlinhamentoCanvas::Centro);
}
