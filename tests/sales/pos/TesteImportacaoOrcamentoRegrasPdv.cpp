// The quote chosen for import on the sales screen, weighed before its header
// is taken, without the screen: each refusal under its parameters.
#include "BaseTeste.h"

#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

class ChecagemImportacaoOrcamentoPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Only seller 0931 is registered, so a quote naming 0939 points to an unknown seller.
        // Customer 00000931 carries sale type 0002 and 00000932 has none, which the sale-type
        // blocking cases rely on.
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0931', 'LUCIA')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODTVENDA) values ('00000931', 'MARIA', '0002')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000932', 'JOSE')"));
    }
};

TEST_F(ChecagemImportacaoOrcamentoPdv, RecusasDaImportacao)
{
    // The expected refusal texts are compared whole, with line breaks written as \r, so any change
    // to the wording in the checked code must be repeated here.
    const QString vendedor = QStringLiteral(
        "O vendedor do orçamento importado está ligado a uma empresa diferente da\rempresa que está importando. Esta operação "
        "não é permitida.");
    const QString cabecalho = QStringLiteral(
        "O PDV está configurado para \"Validar campos cabeçalho\" e o tipo de venda do orçamento está em branco. Não será "
        "possível importar o orçamento.\r\r* DICA: O parâmetro \"Validar campos cabeçalho\" deve ser desmarcado\rou o tipo de "
        "venda do orçamento deve ser informado, para que este orçamento seja importado.");
    const QString reserva = QStringLiteral(
        "Este orçamento gerou reserva e origina-se de outra filial, não será possível importar este orçamento.\rO PDV só "
        "importará um orçamento que gerou reserva na mesma filial em que o orçamento foi criado.");
    const QString tipoCliente = QStringLiteral(
        "O PDV está configurado para \"Bloquear tipo de venda importado do cliente\"\re o tipo de venda do cliente está "
        "diferente do tipo de venda do orçamento.\rNão será possível importar o orçamento.");
    struct Caso {
        const char* nome;
        const char *cliente, *vendedor, *tipoVenda;
        bool geraReserva, mesmaEmpresa, tipoVisivel;
        const char *validaCabec, *bloqueiaTipo;
        QString recusa;
    };
    // Each case sets VALIDACABEC, BLOQTPVENDACLIENTE and the quote, and an empty recusa means the
    // quote is accepted. For example, "aceito" has both parameters on and still passes: its sale
    // type 0001 is filled, and customer 00000932 has no sale type to clash with. "tipo de venda do
    // cliente bloqueado" refuses 00000931 because that customer's 0002 differs from the quote's
    // 0001.
    const Caso casos[] = {
        {"aceito", "00000932", "0931", "0001", false, true, true, "S", "S", {}},
        {"vendedor desconhecido", "00000932", "0939", "0001", false, true, true, "N", "N", vendedor},
        {"sem vendedor", "00000932", "", "0001", false, true, true, "N", "N", {}},
        {"tipo de venda em branco", "00000932", "", "", false, true, true, "S", "N", cabecalho},
        {"tipo de venda em branco, campo oculto", "00000932", "", "", false, true, false, "S", "N", {}},
        {"tipo de venda em branco sem validar", "00000932", "", "", false, true, true, "N", "N", {}},
        {"reserva de outra filial", "00000932", "", "0001", true, false, true, "N", "N", reserva},
        {"reserva da filial", "00000932", "", "0001", true, true, true, "N", "N", {}},
        {"tipo de venda do cliente bloqueado", "00000931", "", "0001", false, true, true, "N", "S", tipoCliente},
        {"tipo de venda do cliente igual", "00000931", "", "0002", false, true, true, "N", "S", {}},
        {"tipo de venda do cliente sem bloqueio", "00000931", "", "0001", false, true, true, "N", "N", {}},
        {"tipo de venda do cliente, campo oculto", "00000931", "", "0001", false, true, false, "N", "S", {}},
    };
    // Set once, before the loop, so every case runs with it.
    Executa(QStringLiteral("update PARAFAT set INFTVENDA = 'S'"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The parameters are written before TParametrosPdv is built and opened in the same pass,
        // so each case is checked against its own values and not the previous case's.
        Executa(QStringLiteral("update PARATLM set VALIDACABEC = :P1"), {QString::fromLatin1(c.validaCabec)});
        Executa(QStringLiteral("update PARAPDV set BLOQTPVENDACLIENTE = :P1"), {QString::fromLatin1(c.bloqueiaTipo)});
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        TOrcamentoImportadoPdv o;
        o.Cliente = QString::fromLatin1(c.cliente);
        o.Vendedor = QString::fromLatin1(c.vendedor);
        o.TipoVenda = QString::fromLatin1(c.tipoVenda);
        o.GeraReserva = c.geraReserva;
        o.DaMesmaEmpresa = c.mesmaEmpresa;
        // The last argument is tipoVisivel. When it is false, a blank or mismatched sale type is
        // not refused, even with the matching parameter on.
        const TChecagemImportacaoOrcamentoPdv r = FChecaImportacaoOrcamentoPdv(RoDuduriv.get(), par, o, c.tipoVisivel);
        EXPECT_EQ(r.Mensagem, c.recusa);
        // Recusa must be set exactly when a message is expected, so an accepted quote must also
        // have an empty message.
        EXPECT_EQ(r.Recusa, !c.recusa.isEmpty());
        // Every case names a customer, so the no-customer flag must stay off.
        EXPECT_FALSE(r.SemCliente);
    }
    // A quote without a customer is only warned about.
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    // A default-constructed quote has an empty customer, and its only outcome is the no-customer
    // warning, which fills Mensagem without setting Recusa.
    const TChecagemImportacaoOrcamentoPdv r = FChecaImportacaoOrcamentoPdv(RoDuduriv.get(), par, {}, true);
    EXPECT_TRUE(r.SemCliente);
    EXPECT_FALSE(r.Recusa);
    EXPECT_EQ(r.Mensagem, QStringLiteral("O orçamento que você deseja importar não é de um cliente cadastrado!\rVocê terá que "
                                         "colocar uma código de cliente no orçamento\rantes de fazer a importação."));
}
