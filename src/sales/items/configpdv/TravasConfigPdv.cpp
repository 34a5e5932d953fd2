/*
 * Applies the interlocks between point-of-sale settings in two passes over the same state maps.
 * Aplica reads Marcado and Valor as the form filled them and writes Habilitado, Visivel and
 * Limpos. Through Depende it may also turn boxes off in Marcado, and later rules read those
 * changed states, so the order of its lines matters. Clica handles one user click: it stores the
 * new state, applies that box's rule and returns the steps gathered in m_passos. It clears
 * m_passos first, so each call answers only its own steps.
 */
#include "sales/items/configpdv/TravasConfigPdv.h"

// A false condition turns the box off in Marcado as well as disabling it, so every later M() in
// Aplica sees it off. A true condition only enables the box and leaves its state alone.
void TTravasConfigPdv::Depende(const char* controle, bool condicao)
{
    if (!condicao)
        Marcado.insert(QString::fromLatin1(controle), false);
    Habilita(controle, condicao);
}

// Valor is emptied only for a control it already holds, so no entry is added for a control the
// form never supplied. The name still goes to Limpos just once, keeping the order of first
// emptying.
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
    // With both boxes loaded on, InfVend loses: the line above turns it off, so this line sees it
    // off and leaves CkUsaVendedorVinculadoUsuario on and enabled.
    Depende("CkUsaVendedorVinculadoUsuario", !M("InfVend"));
    // ChecaTotaisFinalPDV is only locked while AcProRep is on, never turned off. Clica turns it on
    // when AcProRep is ticked.
    Habilita("ChecaTotaisFinalPDV", !M("AcProRep"));
    // This runs after InfVend's own rule, so when that rule turned InfVend off, both of its
    // dependants go off too.
    Depende("InfVenIn", M("InfVend"));
    Depende("InfCodBarraVend", M("InfVend"));
    Depende("AltComis", M("CkComissaoVisivel"));
    Depende("ExibeInfCadCliente", M("InfCliente"));
    Depende("ImprimeAposF10Pdv", M("FaturarPDVNoF11"));
    Depende("ImportaEntregaOrc", M("UtilizaEntregaPDV"));
    Depende("ImpCarneRave", M("ImpCarne"));
    Depende("cbImpPromisTotal", M("ImpPromissorias"));
    Depende("PedirTipoPrecoPDV", !M("InfTVenda"));
    // "A" keeps the stock notice. Any value but "N", an empty one included, keeps the group check.
    Depende("CkAvisarEstoqueOnLine", V("RgValidEstPDV") == QLatin1String("A"));
    Depende("CbValidaEstGrupo", V("RgValidEstPDV") != QLatin1String("N"));
    Depende("DtMvGeralEntrega", !M("DtMvGeralPedido"));
    // Each kit box locks the other. Nothing in Aplica disables ValidaComponentesKit. It gets an
    // enabled entry only while AlteraComponentesKit is off, and otherwise keeps whatever the form
    // has.
    Depende("AlteraComponentesKit", !M("ValidaComponentesKit"));
    if (!M("AlteraComponentesKit"))
        Habilita("ValidaComponentesKit", true);
    // The rule above already forced ImpCarneRave off when ImpCarne is off, so the path is emptied
    // and locked in that case too.
    if (!M("ImpCarneRave"))
        Limpa("CaminhoCarneRave");
    Habilita("CaminhoCarneRave", M("ImpCarneRave"));
    Habilita("btCaminhoCarneRave", M("ImpCarneRave"));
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
    // The cash account is emptied without being disabled.
    if (!M("cbGeraLancSaidaCxa"))
        Limpa("meContaCxaDev");
    const bool balanca = M("UsaBalancaCheckout");
    // TipoBalanca is emptied before it is read. With the scale off, modelo is therefore empty, and
    // neither PortaBalanca nor BtnConfiguraBalanca is shown.
    if (!balanca)
        Limpa("TipoBalanca");
    const QString modelo = V("TipoBalanca");
    Habilita("TipoBalanca", balanca);
    Habilita("PortaBalanca", balanca);
    // Model "1" shows the port and "0" the configuration button. Any other model shows neither.
    Mostra("PortaBalanca", balanca && modelo == QLatin1String("1"));
    Mostra("BtnConfiguraBalanca", balanca && modelo == QLatin1String("0"));
    // Only disables. Without integration, Habilitado gets no entry for this box.
    if (UsaIntegracao)
        Habilita("PermiteAlterarClientePDV", false);
}

// ---------------------------------------------------------------- clicks

const QStringList& TTravasConfigPdv::CaixasComClique()
{
    static const QStringList caixas{QStringLiteral("InfVenIn"),        QStringLiteral("UsaVendedor2"),
                                    QStringLiteral("InfCodBarraVend"), QStringLiteral("UsaReserva"),
                                    QStringLiteral("ValidaCabec"),     QStringLiteral("AlteraPdvImp"),
                                    QStringLiteral("PDVImportaFormaPagOrc"), QStringLiteral("GRNumerarPdv"),
                                    QStringLiteral("MostraUltimoPreco"), QStringLiteral("AcProRep"),
                                    QStringLiteral("ImpCarne"),         QStringLiteral("ckInsereFrete")};
    return caixas;
}

void TTravasConfigPdv::Passo(TPassoCliqueConfigPdv::TTipo tipo, const char* controle, bool valor, const QString& texto)
{
    // A null controle leaves Controle empty, as the warning and notice steps need.
    m_passos.append({tipo, controle ? QString::fromLatin1(controle) : QString(), valor, texto});
}

void TTravasConfigPdv::Marca(const char* controle, bool valor)
{
    // Marcado changes at once, so rules later in the same click read the new state.
    Marcado.insert(QString::fromLatin1(controle), valor);
    Passo(TPassoCliqueConfigPdv::TTipo::Marca, controle, valor);
}

bool TTravasConfigPdv::FValidaReserva(const char* clicado)
{
    // Only all three boxes on together are refused. Any two of them are allowed.
    if (!(M("UsaReserva") && M("ValidaCabec") && M("AlteraPdvImp")))
        return true;
    Passo(TPassoCliqueConfigPdv::TTipo::Aviso, nullptr, false,
          QStringLiteral("Você optou por utilizar reserva, o que não é permitido acontecer se o sistema estiver\r"
                         "configurado para \"Validar campos cabeçalho\" e \"Bloquear PDV com orçamento importado\".\r"
                         "Não é possível marcar estas opções simultaneamente."));
    // The box turned off is whichever was clicked. Ticking ValidaCabec while the other two are on
    // unticks ValidaCabec, not UsaReserva.
    Marca(clicado, false);
    if (qstrcmp(clicado, "UsaReserva") == 0)
        Passo(TPassoCliqueConfigPdv::TTipo::Foca, clicado);
    return false;
}

QList<TPassoCliqueConfigPdv> TTravasConfigPdv::Clica(const QString& caixa, bool v, bool naPaginaProdutos, bool caixaComFoco)
{
    using T = TPassoCliqueConfigPdv::TTipo;
    m_passos.clear();
    // The click is stored before any rule runs, so M() on the clicked box reads its new state.
    Marcado.insert(caixa, v);
    const QByteArray nome = caixa.toLatin1();
    const auto e = [&nome](const char* c) { return nome == c; };
    const QString numeracao = QStringLiteral("Esta opção só poderá ser marcada caso o PDV esteja configurado para numeração "
                                             "automática!");
    if (e("InfVenIn") || e("UsaVendedor2")) {
        // The badge or the salesman typed, not both.
        if (M("InfVenIn") || M("UsaVendedor2"))
            Marca("InfCodBarraVend", false);
    } else if (e("InfCodBarraVend")) {
        if (v) {
            Marca("InfVenIn", false);
            Marca("UsaVendedor2", false);
        }
    } else if (e("UsaReserva") || e("ValidaCabec") || e("AlteraPdvImp")) {
        // For these three boxes, FValidaReserva alone records the warning and the untick.
        FValidaReserva(nome.constData());
    } else if (e("PDVImportaFormaPagOrc")) {
        // The payment of the imported sale locks the imported sale.
        if (!v) {
            // Unticking the payment import only unlocks AlteraPdvImp, which stays ticked.
            Passo(T::Habilita, "AlteraPdvImp", true);
        } else {
            // AlteraPdvImp is ticked first so FValidaReserva sees it. On a reserve conflict,
            // FValidaReserva unticks AlteraPdvImp again and this branch also unticks the payment
            // box.
            Marca("AlteraPdvImp", true);
            if (!FValidaReserva("AlteraPdvImp")) {
                Passo(T::Aviso, nullptr, false, QStringLiteral("Verifique a compatibilidade dos parâmetros marcados."));
                Marca("PDVImportaFormaPagOrc", false);
                Passo(T::Foca, "PDVImportaFormaPagOrc");
            } else {
                Passo(T::Habilita, "AlteraPdvImp", false);
            }
        }
    } else if (e("GRNumerarPdv")) {
        // The last price needs automatic numbering.
        if (!v && M("MostraUltimoPreco")) {
            Passo(T::Informacao, nullptr, false,
                  QStringLiteral("A opção \"Mostrar último preço de venda dos produtos\" será desmarcada.\rPara "
                                 "marcá-la, o PDV deve estar configurado para numeração automática!"));
            Marca("MostraUltimoPreco", false);
        }
    } else if (e("MostraUltimoPreco")) {
        // The box just ticked is unticked both in Marcado and as a step, so the form undoes the
        // click.
        if (v && !M("GRNumerarPdv")) {
            Passo(T::Informacao, nullptr, false, numeracao);
            Marca("MostraUltimoPreco", false);
        }
    } else if (e("AcProRep")) {
        // Repeated products need the totals checked at the end.
        if (v) {
            Marca("ChecaTotaisFinalPDV", true);
            if (naPaginaProdutos)
                Passo(T::Aviso, nullptr, false,
                      QStringLiteral("Ao marcar o parâmetro (Aceitar produtos repetidos) o sistema irá marcar o parâmetro\r"
                                     "(Checar totais ao final) da aba Gerais PDV."));
        }
    } else if (e("ImpCarne")) {
        // The notice appears only when the box has the keyboard, so ticking it without focus shows
        // nothing.
        if (v && caixaComFoco)
            Passo(T::Informacao, nullptr, false,
                  QStringLiteral("Para utilização do carnê impresso é recomendado que verifique primeiro o layout "
                                 "padrão que é oferecido pela KIV.\rEm caso de dúvidas favor entrar em contato com o "
                                 "suporte da KIV INFORMÁTICA."));
    } else if (e("ckInsereFrete")) {
        // The day totals read the freight as the sales were written.
        Passo(T::Aviso, nullptr, false,
              QStringLiteral("A mudança deste parâmetro pode provocar distorções na somatória, caso haja vendas com frete "
                             "durante o período do relatório."));
    }
    // The steps come back in the order they were added, and Marcado already holds every state they
    // set.
    return m_passos;
}
