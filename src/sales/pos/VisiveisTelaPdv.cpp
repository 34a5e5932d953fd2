/*
 * Works out, once from the parameters and two registry lookups, which optional parts of the sales
 * screen are shown. Each flag depends only on its own parameters, except Comissao2, which combines
 * two other flags. The result is returned by value for the screen to apply.
 */
#include "sales/pos/VisiveisTelaPdv.h"

#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ParametrosPdv.h"

namespace {
// Only an exact "S" counts as yes.
bool SimVisiveisPdv(const QString& v) { return v == QLatin1String("S"); }
} // namespace

TVisiveisTelaPdv FVisiveisTelaPdv(TConexao* conexao, const TParametrosPdv& par)
{
    TVisiveisTelaPdv v;
    // FatTem guards a missing parameter: when it is absent, reservations stay hidden, even though
    // a missing value is not "N".
    v.Reserva = par.FatTem(QStringLiteral("USARESERVA")) && par.Fat(QStringLiteral("USARESERVA")) != QLatin1String("N");
    // This lookup runs on every call, while the sale-type lookup below runs only when INFTVENDA is
    // "S".
    v.ListaVendas = FExistemListasVenda(conexao);
    v.TipoVenda = SimVisiveisPdv(par.Fat(QStringLiteral("INFTVENDA"))) && FExistemTiposVendaPdv(conexao);
    v.Operacao = SimVisiveisPdv(par.Tlm(QStringLiteral("SELECIONACODOPERPDV")));
    v.Entrega = SimVisiveisPdv(par.Fat(QStringLiteral("UTILIZACONTROLEENTREGA"))) &&
                SimVisiveisPdv(par.Pdv(QStringLiteral("CONTROLEENTREGAPDV")));
    v.Profissional = SimVisiveisPdv(par.Pdv(QStringLiteral("MOSTRAPROFISSIONAL")));
    v.Cliente2 = SimVisiveisPdv(par.Fat(QStringLiteral("USACLIENTE2")));
    v.PrecoPadrao = SimVisiveisPdv(par.Fat(QStringLiteral("PEDIRTIPOPRECOPDV")));
    v.Transportadora = SimVisiveisPdv(par.Fat(QStringLiteral("USATRANSPT")));
    v.Vendedor2 = SimVisiveisPdv(par.Tlm(QStringLiteral("USAVENDEDOR2")));
    // This flag needs exactly "1", not "S".
    v.Comissao = par.Fat(QStringLiteral("COMISSAOVISIVEL")) == QLatin1String("1");
    // The second commission is shown only when both the commission and the second salesman are
    // shown.
    v.Comissao2 = v.Comissao && v.Vendedor2;
    v.FaturaNoF11 = SimVisiveisPdv(par.Fat(QStringLiteral("FATURARPDVNOF11")));
    v.Receitas = par.Cad(QStringLiteral("GRAVARRECEITAS")) == QLatin1String("P") &&
                 SimVisiveisPdv(par.Cad(QStringLiteral("DADOSOFTALMOLOGICOSCLI")));
    v.Observacao = SimVisiveisPdv(par.Tlm(QStringLiteral("INFOBSTELAPRIN")));
    // Only the parameter's presence counts here; its value is not read.
    v.Gaveta = par.FatTem(QStringLiteral("GAVETABEMATECH"));
    return v;
}
