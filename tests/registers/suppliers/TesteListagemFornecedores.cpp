// The suppliers' listing by its stored columns: the columns the selection
// reads and looks up, and the printed lines with titles, masks and totals.
#include "registers/suppliers/ListagemFornecedores.h"

#include <gtest/gtest.h>

namespace {

TColunaListagemFornecedores ColunaDe(const char* tabela, const char* campo, const char* titulo = "", int tamanho = 0,
                                     const char* totaliza = "", const char* mascara = "")
{
    TColunaListagemFornecedores c;
    c.Tabela = QString::fromLatin1(tabela);
    c.Campo = QString::fromLatin1(campo);
    c.Titulo = QString::fromLatin1(titulo);
    c.Tamanho = tamanho;
    c.Totaliza = QString::fromLatin1(totaliza);
    c.Mascara = QString::fromLatin1(mascara);
    return c;
}

QString MascaraDeTeste(const QString& mascara, double valor)
{
    return QStringLiteral("<%1:%2>").arg(mascara).arg(valor);
}

} // namespace

TEST(ListagemFornecedores, ColunasLidasEBuscadas)
{
    const TListagemFornecedores l({ColunaDe("FORNECE", "fone"), ColunaDe("CIDADES", "NOME"), ColunaDe("TIPOFOR", "DESCRICAO"),
                                   ColunaDe("cidades", "NOME"), ColunaDe("PRODUTO", "PRECO"),
                                   ColunaDe("TIPOFOR", "DESCRICAO; drop")});
    EXPECT_EQ(l.Lidas(), (QStringList{QStringLiteral("CODFORNEC"), QStringLiteral("NOME"), QStringLiteral("CODCIDADE"),
                                      QStringLiteral("CODTIPO"), QStringLiteral("FONE")}));
    EXPECT_EQ(l.Buscas(), (QStringList{QStringLiteral("CIDADES.NOME"), QStringLiteral("TIPOFOR.DESCRICAO")}));

    // A supplier column that is not a plain name reads every column.
    const TListagemFornecedores todas({ColunaDe("FORNECE", "NOME"), ColunaDe("FORNECE", "NOME || FONE")});
    EXPECT_EQ(todas.Lidas(), QStringList());
}

TEST(ListagemFornecedores, LinhasImpressasComTitulosEMascaras)
{
    // No row read: the titles place the columns; a summed column prints its
    // total through the mask, another shown total as it is.
    const TListagemFornecedores l({ColunaDe("FORNECE", "NOME", "Nome", 10), ColunaDe("FORNECE", "SALDO", "Saldo", 2, "S", "#0.00"),
                                   ColunaDe("FORNECE", "FONE", "Fone", 0)});
    const TListagemImpressa impressa = l.Impressa({QString(), QStringLiteral("12.5"), QStringLiteral("7")}, &MascaraDeTeste);
    EXPECT_EQ(impressa.Cabecalho, QStringLiteral("Nome") + QString(9, QLatin1Char(' ')) + QStringLiteral("Saldo  Fone  "));
    EXPECT_EQ(impressa.Largura, 26);
    QStringList textos;
    for (const TTextoListagem& t : impressa.Textos)
        textos << QStringLiteral("%1@%2%3").arg(t.Texto).arg(t.Coluna).arg(t.FimLinha ? QStringLiteral("|") : QString());
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Totalização@0|"), QStringLiteral("<#0.00:12.5>@13"), QStringLiteral("7@20"),
                                   QStringLiteral("@26|"), QStringLiteral("@0|"), QString(26, QLatin1Char('-')) + QStringLiteral("@0|"),
                                   QStringLiteral("Total de registros ..: 0@0|")}));
}
