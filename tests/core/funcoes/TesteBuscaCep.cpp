// Postal code of an address from the post-office tables.
#include "BaseTeste.h"

#include "core/FuncoesDocumento.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

class FuncoesCepBanco : public BaseTeste
{
protected:
};

TEST_F(FuncoesCepBanco, BuscaCepPorEndereco)
{
    // City 1 has an empty postal code, so its streets decide the result; city 2 has a city-wide
    // code.
    Executa(QStringLiteral("insert into CEPLOC (CODLOC, NOME, UF, CEP) values (1, 'SAO PAULO', 'SP', '')"));
    Executa(QStringLiteral("insert into CEPLOC (CODLOC, NOME, UF, CEP) values (2, 'BORA', 'SP', '19740000')"));
    // Two districts of city 1 share a street name, so the district picks between the two street
    // codes.
    Executa(QStringLiteral("insert into CEPBAI (CODBAI, CODLOC, NOME) values (10, 1, 'BELA VISTA')"));
    Executa(QStringLiteral("insert into CEPBAI (CODBAI, CODLOC, NOME) values (11, 1, 'CENTRO')"));
    Executa(QStringLiteral(
        "insert into CEPLOGR (CODLOGR, CODLOC, CODBAI, NOME, CEP) values (100, 1, 10, 'AVENIDA PAULISTA', '01310100')"));
    Executa(QStringLiteral(
        "insert into CEPLOGR (CODLOGR, CODLOC, CODBAI, NOME, CEP) values (101, 1, 11, 'AVENIDA PAULISTA', '01310999')"));
    TConexao* c = ZeZidivud.get();
    // Records the messages raised while it lives; each case clears it.
    TGravadorMensagens gravador;

    struct Caso {
        const char* rua, *bairro, *uf, *cidade, *cep, *esperado, *mensagem;
    };
    // City and state match regardless of case, and the number after the comma in the street is
    // dropped. A city-wide code wins over street and district, and a code already given is
    // returned unchanged. Each failing level gives an empty result and one message naming that
    // level; the RJ case fails at the city because the city exists only under SP.
    const Caso casos[] = {
        {"Avenida Paulista, 1000", "Bela Vista", "SP", "Sao Paulo", "", "01310100", nullptr},
        {"Avenida Paulista, 1000", "Centro", "sp", "SAO PAULO", "", "01310999", nullptr},
        {"Qualquer", "Qualquer", "SP", "Bora", "", "19740000", nullptr},
        {"Avenida Paulista", "Bela Vista", "SP", "Sao Paulo", "05000000", "05000000", nullptr},
        {"Avenida Paulista", "Bela Vista", "RJ", "Sao Paulo", "", "", "Cidade não encontrada nos arquivos dos correios!"},
        {"Avenida Paulista", "Liberdade", "SP", "Sao Paulo", "", "", "Bairro não encontrado nos arquivos dos correios!"},
        {"Rua Augusta, 5", "Bela Vista", "SP", "Sao Paulo", "", "",
         "Cep não encontrado para este endereço nos arquivos dos correios!"},
    };
    for (const auto& k : casos) {
        gravador.registros.clear();
        // The fourth text argument is empty in every case.
        EXPECT_EQ(PBuscaCep(c, QString::fromUtf8(k.rua), QString::fromUtf8(k.bairro), QString::fromUtf8(k.uf),
                            QString(), QString::fromUtf8(k.cidade), QString::fromUtf8(k.cep)),
                  QString::fromUtf8(k.esperado))
            << k.rua << " / " << k.bairro;
        // When no message is expected, none at all may be recorded.
        if (k.mensagem)
            EXPECT_EQ(gravador.Textos(), QStringList{QString::fromUtf8(k.mensagem)});
        else
            EXPECT_TRUE(gravador.registros.isEmpty());
    }
}
