// The salesperson's CNPJ/CPF: blank, incomplete, wrong, repeated.
#include "registers/commercial/RegrasCdVende.h"

#include <gtest/gtest.h>

TEST(RegrasCdVende, DocumentoDoVendedor)
{
    using C = TConferenciaDocumentoVendedor;
    const char* cpf = "52998224725";
    const char* cnpj = "11222333000181";
    struct Caso {
        const char *digitos, *tipo;
        bool inclusao;
        const char *gravado, *bloqueio;
        bool cadastrado;
        C::TFim fim;
        const char *mensagem, *titulo, *tipoFixado;
        bool soDigitos;
    } casos[] = {
        {"", "F", true, "", "", false, C::Branco, "O CNPJ/CPF não pode ficar em branco!", "", "", false},
        {"5299822472", "F", true, "", "", false, C::Recusa, "CNPJ/CPF incompleto!", "Atenção", "", false},
        {cpf, "J", true, "", "", false, C::Recusa, "CNPJ/CPF incompleto!", "Atenção", "", false},
        {"52998224700", "", true, "", "", false, C::Recusa, "CPF Inválido!", "Atenção", "F", false},
        {"11222333000100", "", true, "", "", false, C::Recusa, "CGC Inválido!", "Atenção", "J", false},
        {cnpj, "F", true, "", "", false, C::Aceita, "", "", "J", true},
        {cpf, "", true, "", "", true, C::Recusa, "CPF/CNPJ já cadastrado!", "", "F", true},
        {cpf, "", true, "", "1", true, C::Aceita, "CPF/CNPJ já cadastrado!", "", "F", true},
        {cpf, "", false, cpf, "", true, C::Aceita, "", "", "F", true},
        {cpf, "", false, cnpj, "0", true, C::Recusa, "CPF/CNPJ já cadastrado!", "", "F", true},
    };
    for (const Caso& c : casos) {
        int perguntas = 0;
        const C r = FConfereDocumentoVendedor(QString::fromLatin1(c.digitos), QString::fromLatin1(c.tipo), c.inclusao,
                                              QString::fromLatin1(c.gravado), QString::fromLatin1(c.bloqueio),
                                              [&](const QString&) { ++perguntas; return c.cadastrado; });
        SCOPED_TRACE(std::string(c.digitos) + " " + c.tipo);
        EXPECT_EQ(r.Fim, c.fim);
        EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.Titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(r.TipoPessoa, QString::fromLatin1(c.tipoFixado));
        EXPECT_EQ(r.SoDigitos, c.soDigitos);
        if (!c.inclusao && QLatin1String(c.gravado) == QLatin1String(c.digitos)) {
            EXPECT_EQ(perguntas, 0);
        }
    }
}
