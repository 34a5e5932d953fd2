#include "sales/items/configpdv/TravasConfigPdv.h"

void TTravasConfigPdv::Depende(const char* controle, bool condicao)
{
    if (!condicao)
        Marcado.insert(QString::fromLatin1(controle), false);
    Habilita(controle, condicao);
}

void TTravasConfigPdv::Limpa(const char* controle)
{
    const QString nome = QString::fromLatin1(controle);
    if (Valor.contains(nome))
        Valor.insert(nome, QString());
    if (!Limpos.contains(nome))
        Limpos << nome;
}

void TTravasConfigPdv::Aplica()
{
    // The salesman typed at the sale or the user's own salesman, not both.
    Depende("InfVend", !M("CkUsaVendedorVinculadoUsuario"));
    Depende("CkUsaVendedorVinculadoUsuario", !M("InfVend"));
    Habilita("ChecaTotaisFinalPDV", !M("AcProRep"));
    Depende("InfVenIn", M("InfVend"));
    Depende("InfCodBarraVend", M("InfVend"));
    Depende("AltComis", M("CkComissaoVisivel"));
    Depende("ExibeInfCadCliente", M("InfCliente"));
    Depende("ImprimeAposF10Pdv", M("FaturarPDVNoF11"));
    Depende("ImportaEntregaOrc", M("UtilizaEntregaPDV"));
    Depende("ImpCarneRave", M("ImpCarne"));
    Depende("cbImpPromisTotal", M("ImpPromissorias"));
    Depende("PedirTipoPrecoPDV", !M("InfTVenda"));
    Depende("CkAvisarEstoqueOnLine", V("RgValidEstPDV") == QLatin1String("A"));
    Depende("CbValidaEstGrupo", V("RgValidEstPDV") != QLatin1String("N"));
    Depende("DtMvGeralEntrega", !M("DtMvGeralPedido"));
    Depende("AlteraComponentesKit", !M("ValidaComponentesKit"));
    if (!M("AlteraComponentesKit"))
        Habilita("ValidaComponentesKit", true);
    if (!M("ImpCarneRave"))
        Limpa("CaminhoCarneRave");
    Habilita("CaminhoCarneRave", M("ImpCarneRave"));
    Mostra("CaminhoTXTECF", M("GeraArqECF"));
    Mostra("PadraoAVista", M("BlVdPrVista"));
    Habilita("TipoSenhaAoCancelar", M("PedeSenhaSaidaPDV"));
    Habilita("FormaConferencia", M("ValidaItensOrcamento"));
    Mostra("rgpPrecoKit", M("PrecoKit"));
    Habilita("btCodificar", V("ExibirLucroPDV") == QLatin1String("2"));
    // Customers in arrears let through: no days of safety.
    const bool ignora = V("ClienteAtrasoPdv") == QLatin1String("0");
    if (ignora)
        Limpa("DiasSegurancaBloqCheque");
    Habilita("DiasSegurancaBloqCheque", !ignora);
    if (!M("cbGeraLancSaidaCxa"))
        Limpa("meContaCxaDev");
    const bool balanca = M("UsaBalancaCheckout");
    if (!balanca)
        Limpa("TipoBalanca");
    const QString modelo = V("TipoBalanca");
    Habilita("TipoBalanca", balanca);
    Habilita("PortaBalanca", balanca);
    Mostra("PortaBalanca", balanca && modelo == QLatin1String("1"));
    Mostra("BtnConfiguraBalanca", balanca && modelo == QLatin1String("0"));
    if (UsaIntegracao)
        Habilita("PermiteAlterarClientePDV", false);
}
