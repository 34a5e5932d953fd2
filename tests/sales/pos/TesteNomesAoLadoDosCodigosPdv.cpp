// The lists of names beside the sales screen's optional codes (operation,
// professional, second customer, carrier, second salesperson) show with
// their codes once the screen is open.
#include "PdvTeste.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Empty fixture. Both tests use PdvTeste's Executa, its Abre and the open screen reached through
// t.f.
class NomesPdv : public PdvTeste
{
};

// Sets every parameter flag behind the five optional codes to 'S', opens the screen, and checks
// that each code field and the name list beside it are found and visible.
TEST_F(NomesPdv, ListaDeNomesAparecePeloCodigoMostrado)
{
    // All three parameter tables are updated before Abre, because the visibility checks only look
    // at the screen opened after these writes.
    Executa(QStringLiteral("update PARATLM set SELECIONACODOPERPDV = 'S', USAVENDEDOR2 = 'S'"));
    Executa(QStringLiteral("update PARAFAT set USACLIENTE2 = 'S', USATRANSPT = 'S'"));
    Executa(QStringLiteral("update PARAPDV set MOSTRAPROFISSIONAL = 'S'"));
    Abre();
    const std::pair<const char*, const char*> pares[] = {{"CodOper", "MostraOper"},
                                                         {"CodProfissional", "MostraProfissional"},
                                                         {"CodCliente3", "MostraCliente3"},
                                                         {"CodTranspt", "MostraTransportadora"},
                                                         {"CodVendedor2", "MostraVendedor2"}};
    for (const auto& [codigo, nomes] : pares) {
        QWidget* c = t.f->findChild<QWidget*>(QString::fromLatin1(codigo));
        QWidget* n = t.f->findChild<QWidget*>(QString::fromLatin1(nomes));
        // ASSERT ends the test at the first missing widget, so the isVisible calls below never run
        // on a null pointer. The streamed code name tells which pair failed.
        ASSERT_TRUE(c && n) << codigo;
        EXPECT_TRUE(c->isVisible()) << codigo;
        EXPECT_TRUE(n->isVisible()) << nomes;
    }
}

// The same flags set to 'N' must hide every name list. Comissao2 has no code pair in the first
// test but is also expected hidden here.
TEST_F(NomesPdv, ListaDeNomesEscondidaComOCodigo)
{
    Executa(QStringLiteral("update PARATLM set SELECIONACODOPERPDV = 'N', USAVENDEDOR2 = 'N'"));
    Executa(QStringLiteral("update PARAFAT set USACLIENTE2 = 'N', USATRANSPT = 'N'"));
    Executa(QStringLiteral("update PARAPDV set MOSTRAPROFISSIONAL = 'N'"));
    Abre();
    for (const char* nomes : {"MostraOper", "MostraProfissional", "MostraCliente3", "MostraTransportadora",
                              "MostraVendedor2", "Comissao2"})
        EXPECT_FALSE(t.f->findChild<QWidget*>(QString::fromLatin1(nomes))->isVisible()) << nomes;
}

} // namespace
