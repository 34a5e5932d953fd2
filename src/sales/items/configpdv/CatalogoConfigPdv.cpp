/*
 * Holds the point-of-sale settings as data. Each TDefConfig ties a control name to a page,
 * caption, table and column, and list entries add item captions with the code each one stores.
 * Monta appends the sections in a fixed order through the Catalogo functions, and
 * CatalogoConfigPdv builds that list once and returns the same instance on every call.
 * NomeTabelaCfg names the table behind a TTabelaCfg, FExplicacaoComissaoCfg gives help text for a
 * commission-source code, and PaginasConfigPdv lists the page captions.
 */
#include "sales/items/configpdv/CatalogoConfigPdv.h"

namespace {

using T = TTabelaCfg;

// Base of every entry, and each other builder starts from it. The control name and column arrive
// as Latin-1 literals, and the column is upper-cased, so "InfDataPDV" is stored as "INFDATAPDV"
// however an entry spells it. Fields it does not set keep TDefConfig's defaults.
TDefConfig Sn(const char* c, int p, const QString& r, T t, const char* col)
{
    TDefConfig d;
    // fromLatin1 turns each byte into one character, and every literal passed here is plain ASCII,
    // so names come through unchanged.
    d.Controle = QString::fromLatin1(c);
    d.Pagina = p;
    d.Rotulo = r;
    d.Tabela = t;
    d.Coluna = QString::fromLatin1(col).toUpper();
    return d;
}

// Adds the kind and a width. The width defaults to 0, and every Valor, Fracao, Um0 and SVazio
// entry below passes none.
TDefConfig Tipo(TTipoCfg tipo, const char* c, int p, const QString& r, T t, const char* col, int tamanho = 0)
{
    TDefConfig d = Sn(c, p, r, t, col);
    d.Tipo = tipo;
    d.Tamanho = tamanho;
    return d;
}

// itens and codigos run in parallel: the item at index i stores codigos[i]. In ClienteAtrasoPdv,
// "Bloqueia" is item 2 and stores "2". In ModRota, "Não" is item 1 and stores "N". padrao and
// semEscolha are kept as given, -1 and no value when left out.
TDefConfig Lista(TTipoCfg tipo, const char* c, int p, const QString& r, T t, const char* col, const QStringList& itens,
                 const QStringList& codigos, int padrao = -1, std::optional<QString> semEscolha = std::nullopt)
{
    TDefConfig d = Sn(c, p, r, t, col);
    d.Tipo = tipo;
    d.Itens = itens;
    d.Codigos = codigos;
    d.Padrao = padrao;
    d.SemEscolha = std::move(semEscolha);
    return d;
}

// ComDica, NoGrupo and ComTextos take the entry by value and return the changed copy, so they nest
// around a builder, as in NoGrupo(ComTextos(Tipo(...)), group).
TDefConfig ComDica(TDefConfig d, const QString& dica)
{
    d.Dica = dica;
    return d;
}

TDefConfig NoGrupo(TDefConfig d, const QString& grupo)
{
    d.Grupo = grupo;
    return d;
}

// nota defaults to empty, so a call without it clears any note already set.
TDefConfig ComTextos(TDefConfig d, const QString& depois, const QString& nota = QString())
{
    d.Depois = depois;
    d.Nota = nota;
    return d;
}

// Builds text codes counting up from primeiro. Indices(4, 1) gives "1" to "4", Indices(2) gives
// "0" and "1", and n of 0 gives an empty list.
QStringList Indices(int n, int primeiro = 0)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QString::number(primeiro + i);
    return r;
}

// Shared stored codes. ModRota, Credito and the exchange lists store "S" for their first item
// "Sim" and "N" for "Não".
const QString S = QStringLiteral("S"), N = QStringLiteral("N");
// Captions of the groups that hold several settings.
const QString kMascaras = QStringLiteral("Máscaras");
// Entries given the same caption through NoGrupo share a group. This one holds Comissao1 to
// Comissao3.
const QString kComissaoGrade = QStringLiteral("% comissão preço especial com grade");
// Ends in a blank, exactly as written. It groups TpDocPDVN and TpDocPdvCart.
const QString kTipoDocumento = QStringLiteral("Tipo de documento ao faturar com ");
// Groups DescVendaVista and DescVendaPrazo together with PercMaxDesc and LucroMinProp.
const QString kAbatimento = QStringLiteral("Sugestão de abatimento padrão (%)");
// Groups the two dates DtMvGeralPedido and DtMvGeralEntrega.
const QString kEstoquePela = QStringLiteral("Estoque pela");

// General settings. One page mixes tables: entries here write to PARAFAT, PARATLM, PARAPDV,
// PARAMPDV, PARACAD, PARANF and FILIAIS, each naming its own. TipoSenhaAoCancelar has no caption,
// codes "0" and "1", padrao -1 and "-1" as its semEscolha. TotaisPDVContSer stores "N" for its
// first item, with padrao 0 and "N" as semEscolha. MascPreco carries "####0.00" as its after-text.
// Column spellings differ in case, as "GERARRECDATAFATURA", but Sn upper-cases them all.
void CatalogoGerais(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Gerais PDV
    c << Sn("AltData", PgGerais, QStringLiteral("Alterar data PDV"), T::ParaFat, "InfDataPDV")
      << Sn("SegundoNumPDV", PgGerais, QStringLiteral("Pedir 2º número no PDV."), T::ParaFat, "PedirSegNumPDV")
      << Sn("AltNumCop", PgGerais, QStringLiteral("Alterar Nº cópias ao imprimir."), T::ParaFat, "AltNumCop")
      << ComDica(Sn("ValidaCabec", PgGerais, QStringLiteral("Validar campos cabeçalho."), T::ParaTlm, "ValidaCabec"),
                 QStringLiteral("Para evitar que algum campo do cabeçalho fique em branco."))
      << Sn("NumPdvIgualOrc", PgGerais, QStringLiteral("Número PDV deve ser igual ao número do orçamento"), T::ParaFat,
            "NumPdvIgualOrc")
      << Sn("AvisaQteItensPdv", PgGerais, QStringLiteral("Avisa que a qtde de itens (do tabulador) foi atingida"),
            T::ParaFat, "AvisaQteItensPdv")
      << Sn("CkTranspt", PgGerais, QStringLiteral("Pedir transportadora"), T::ParaFat, "UsaTranspt")
      << Sn("InfObserv", PgGerais, QStringLiteral("Informar observação."), T::ParaFat, "InfObserv")
      << Sn("InfObsTelaPrin", PgGerais, QStringLiteral("Inf. obs. na tela principal"), T::ParaTlm, "InfObsTelaPrin")
      << Sn("UsaReserva", PgGerais, QStringLiteral("Usar reserva"), T::ParaFat, "UsaReserva")
      << Sn("ChecaTotaisFinalPDV", PgGerais, QStringLiteral("Checar totais ao final"), T::ParaCad, "ChecaTotaisFinalPDV")
      << Sn("GerarRecDataEntrega", PgGerais, QStringLiteral("Receber usa data entrega"), T::ParaTlm, "GerarRecDataEntrega")
      << Sn("GerarrecDataFatura", PgGerais, QStringLiteral("Receber usa data fatura"), T::ParaTlm, "GERARRECDATAFATURA")
      << Sn("PedeSenhaSaidaPDV", PgGerais, QStringLiteral("Ao cancelar, pedir senha"), T::ParaTlm, "PedeSenhaSaidaPDV")
      << Lista(Radio, "TipoSenhaAoCancelar", PgGerais, QString(), T::ParaMPdv, "TipoSenhaAoCancelar",
               {QStringLiteral("Liberação"), QStringLiteral("Alçada")}, Indices(2), -1, QStringLiteral("-1"))
      << Sn("PedeSenhaReimpressaoPDV", PgGerais, QStringLiteral("Reimpressão, pedir senha"), T::ParaTlm,
            "PedeSenhaReimpressaoPDV")
      << Sn("PDVImportaFormaPagOrc", PgGerais, QStringLiteral("Importa forma pagto. do orçamento"), T::ParaTlm,
            "PDVImportaFormaPagOrc")
      << NoGrupo(Tipo(Texto, "MascQuant", PgGerais, QStringLiteral("Quantidade"), T::ParaFat, "MascQuant", 20), kMascaras)
      << NoGrupo(ComTextos(Tipo(Texto, "MascPreco", PgGerais, QStringLiteral("Valor"), T::ParaFat, "MascPreco", 20),
                           QStringLiteral("####0.00")),
                 kMascaras)
      << Tipo(Inteiro, "NumCopPad", PgGerais, QStringLiteral("Nº Cópias"), T::ParaFat, "NumCopPad", 3)
      << ComDica(Lista(Combo, "FocoPDV", PgGerais, QStringLiteral("Foco PDV:"), T::ParaTlm, "FocoPDV",
                       {QStringLiteral("Número da Venda"), QStringLiteral("2º número da Venda"), QStringLiteral("Vendedor"),
                        QStringLiteral("Tipo de Venda"), QStringLiteral("Cliente")},
                       Indices(5)),
                 QStringLiteral("Campo que receberá o foco ao iniciar um PDV."))
      << Tipo(Texto, "TpOpPad", PgGerais, QStringLiteral("Tp. operação"), T::ParaFat, "TpOpPad", 3)
      << Tipo(Texto, "TpLanDep", PgGerais, QStringLiteral("Tp lanc. ao receber via bancos"), T::ParaFat,
              "TipoLanDepositoPdv", 3)
      << Sn("ImprimeAposF10Pdv", PgGerais, QStringLiteral("Imprime após gravação com F10"), T::ParaTlm, "ImprimeAposF10Pdv")
      << Sn("FaturarPDVNoF11", PgGerais,
            QStringLiteral("Faturamento rápido F11 (gera contas a receber e caixa p/ prazo 000)"), T::ParaFat,
            "FaturarPDVNoF11")
      << Sn("ChbUsaAberturaCaixa", PgGerais, QStringLiteral("Usar abertura de caixa"), T::ParaFat, "UsaAberturaCaixa")
      << Tipo(Valor, "VlrMaximoPDV", PgGerais, QStringLiteral("Valor máximo PDV venda a prazo"), T::ParaFat, "VlrMaximoPDV")
      << Sn("ConfirmaCancOrc", PgGerais, QStringLiteral("Confirmar ao cancelar PDV"), T::ParaTlm, "ConfirmaCancOrc")
      << Lista(Radio, "TotaisPDVContSer", PgGerais, QStringLiteral("Somatório"), T::ParaPdv, "TotaisPDVContSer",
               {QStringLiteral("Fechamento de Vendas"), QStringLiteral("Totais do PDV")}, {N, S}, 0, N)
      << Sn("GeraArqECF", PgGerais, QStringLiteral("Exportar TXT para o ECF"), T::Filiais, "GeraArqECF")
      << Tipo(Texto, "CaminhoTXTECF", PgGerais, QStringLiteral("Caminho TXT:"), T::Filiais, "CaminhoTXTECF", 100)
      << Sn("NaoVisualizaImpressao", PgGerais, QStringLiteral("Não permitir visualizar impressão"), T::ParaPdv,
            "NaoVisualizaImpressao")
      << Sn("MsgItensAgregadosOrc", PgGerais, QStringLiteral("Pede confirmação para os ítens agregados"), T::ParaTlm,
            "MsgItensAgregadosOrc")
      << Sn("ConfItemPdv", PgGerais, QStringLiteral("Confirmar ítem"), T::ParaFat, "ConfItemPdv")
      << Sn("BloqueiaSomatorio", PgGerais, QStringLiteral("Bloquear somatório PDV"), T::ParaFat, "BloqueiaSomatorio")
      << Sn("AlteraPdvImp", PgGerais, QStringLiteral("Bloquear PDV com orçamento importado"), T::ParaFat, "AlteraPdvImp")
      << Sn("GRNumerarPdv", PgGerais, QStringLiteral("Numerar PDV automático"), T::ParaFat, "NumerarPdvAuto")
      << Sn("UtilizaEntregaPDV", PgGerais, QStringLiteral("Utiliza controle de entregas no PDV"), T::ParaPdv,
            "ControleEntregaPDV")
      << Sn("PedeSenhaTelaEncerramento", PgGerais, QStringLiteral("Ao cancelar na tela de Encerramento, pedir Senha"),
            T::ParaPdv, "SenhaCancelaEncerramento")
      << Sn("ImportaOrcPrecoAtual", PgGerais,
            QStringLiteral("Ao importar um Orçamento, utilizar o preço de venda atual"), T::ParaPdv, "ImportaOrcPrecoAtual")
      << Sn("ControlFinSepCheck", PgGerais, QStringLiteral("Controlar Caixa Financeiro separado do CheckOut"), T::ParaPdv,
            "FinanceiroSemCaixaCheckOut")
      << Sn("UsaTabelaFrete", PgGerais, QStringLiteral("Utiliza Tabela de Fretes"), T::ParaPdv, "UsaTabelaFrete")
      << Sn("PermiteOrcNfPDV", PgGerais, QStringLiteral("Permitir importar orçamento para o Pdv e Nf"), T::ParaNf,
            "PermiteOrcNfPDV")
      << Sn("ImportaEntregaOrc", PgGerais, QStringLiteral("Importa Controle de Entregas do Orçamento"), T::ParaPdv,
            "ImportaEntregaOrc")
      << Tipo(Texto, "TextoReimpressaoPdv", PgGerais, QStringLiteral("Texto Reimpressão PDV"), T::ParaMPdv,
              "TextoReimpressao", 30)
      << Sn("CbConferenciaCega", PgGerais, QStringLiteral("Utiliza conferência cega de pedidos"), T::ParaPdv,
            "UsaConfCegaPdv")
      << Sn("CbPrioridadeEntrega", PgGerais, QStringLiteral("Utiliza prioridade de pedidos no controle de entregas"),
            T::ParaPdv, "UsaPrioridadeEntrega");
}

// Commission and salesperson settings. The three commission entries are Valor fields in PARAMPDV.
// CkComissaoVisivel is the section's only Um0 entry and writes COMISSAOVISIVEL in PARAFAT. The
// remaining entries come from Sn and are spread over PARAFAT, PARATLM and PARAPDV.
void CatalogoComissao(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Comissão/Vendedor
    c << Sn("InfVend", PgComissao, QStringLiteral("Informar vendedor."), T::ParaFat, "InfVend")
      << Sn("AltComis", PgComissao, QStringLiteral("Alterar comissão."), T::ParaFat, "AltComis")
      << Sn("FiltrarVendedorEmp", PgComissao, QStringLiteral("Filtrar vendedores por empresa."), T::ParaPdv,
            "FiltrarVendedorEmp")
      << Sn("CkUsaVendedorVinculadoUsuario", PgComissao, QStringLiteral("Usar vendedor vinculado ao usuário."), T::ParaPdv,
            "UsaVendedorCadUsuario")
      << NoGrupo(Tipo(Valor, "Comissao1", PgComissao, QStringLiteral("Comissão 1:"), T::ParaMPdv, "Comissao1"),
                 kComissaoGrade)
      << NoGrupo(Tipo(Valor, "Comissao2", PgComissao, QStringLiteral("Comissão 2:"), T::ParaMPdv, "Comissao2"),
                 kComissaoGrade)
      << NoGrupo(Tipo(Valor, "Comissao3", PgComissao, QStringLiteral("Comissão 3:"), T::ParaMPdv, "Comissao3"),
                 kComissaoGrade)
      << Tipo(Um0, "CkComissaoVisivel", PgComissao, QStringLiteral("Visualizar comissão."), T::ParaFat, "COMISSAOVISIVEL")
      << Sn("UsaVendedor2", PgComissao, QStringLiteral("Usar vendedor 2."), T::ParaTlm, "UsaVendedor2")
      << Sn("InfVenIn", PgComissao, QStringLiteral("Informar vendedor ao abrir."), T::ParaFat, "PedeVendInicioPdv")
      << Sn("InfCodBarraVend", PgComissao, QStringLiteral("Informar código de barras ao invés do código vendedor"),
            T::ParaFat, "INFCODBARRASVEND")
      << Sn("CkProfissional", PgComissao, QStringLiteral("Usar profissional."), T::ParaPdv, "MOSTRAPROFISSIONAL");
}

// Customer settings. limite is shared by both credit-limit lists, whose codes map "Não conferir"
// to "N", "Pedir senha" to "S" and "Proibir" to "P", with padrao 0 in both.
void CatalogoClientes(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Clientes
    const QStringList limite{QStringLiteral("Não conferir"), QStringLiteral("Pedir senha"), QStringLiteral("Proibir")};
    // ModRota and Credito store "S" or "N" with padrao 1, and ClienteAtrasoPdv stores "0" to "3".
    // DiasSegurancaBloqCheque is an Inteiro of width 3. Its group caption, caption and after-text
    // read as one sentence around the field, and its note says zero turns the block off.
    c << Sn("InfCliente", PgClientes, QStringLiteral("Informar cliente"), T::ParaFat, "InfCliente")
      << Sn("ExibeInfCadCliente", PgClientes,
            QStringLiteral("Exibir informações de clientes em débito/acima do limite (ao digitar o código)"), T::ParaFat,
            "ExibeInfCadCliente")
      << Sn("PermiteAlterarClientePDV", PgClientes, QStringLiteral("Permitir alterar o cliente ao alterar o PDV"),
            T::ParaTlm, "PermiteAlterarClientePDV")
      << Lista(Radio, "ModRota", PgClientes, QStringLiteral("Modificar rota dos clientes "), T::ParaFat, "MudarRotaCliente",
               {QStringLiteral("Sim"), QStringLiteral("Não")}, {S, N}, 1)
      << Lista(Radio, "ClienteAtrasoPdv", PgClientes, QStringLiteral("Clientes em atraso no PDV, ao gerar receber "),
               T::ParaFat, "ClienteAtrasoPdv",
               {QStringLiteral("Ignora"), QStringLiteral("Avisa"), QStringLiteral("Bloqueia"), QStringLiteral("Pede senha")},
               Indices(4), 0)
      << Sn("UsaCliente2", PgClientes, QStringLiteral("Informar cliente 2"), T::ParaFat, "UsaCliente2")
      << Lista(Radio, "Credito", PgClientes, QStringLiteral("Usar crédito dos clientes"), T::ParaFat, "UsarCredito",
               {QStringLiteral("Sim"), QStringLiteral("Não")}, {S, N}, 1)
      << Sn("AvisaLimCredF10", PgClientes, QStringLiteral("Avisar que excedeu o limite de crédito ao gravar com F10"),
            T::ParaPdv, "AvisaLimCredF10")
      << NoGrupo(ComTextos(Tipo(Inteiro, "DiasSegurancaBloqCheque", PgClientes, QStringLiteral("para trás, com um limite, de"),
                                T::ParaPdv, "DiasSegurancaBloqCheque", 3),
                           QStringLiteral("dias, de segurança."),
                           QStringLiteral("Caso não deseje usar este bloqueio deixe este número igual a zero.")),
                 QStringLiteral("O sistema bloqueará clientes com cheques devolvidos ou não liquidados de ontem"))
      << Lista(Radio, "ChecaLimiteCliente", PgClientes,
               QStringLiteral("Limite de crédito do cliente nos pedidos - se ultrapassar"), T::ParaFat, "ChecaLimiteCliente",
               limite, {N, S, QStringLiteral("P")}, 0)
      << Lista(Radio, "ChecaLimiteClienteCheque", PgClientes,
               QStringLiteral("Limite de crédito do cliente nos cheques - se ultrapassar"), T::ParaFat,
               "ChecaLimiteClienteCheque", limite, {N, S, QStringLiteral("P")}, 0)
      << Sn("PermitirVendaCliBloq", PgClientes,
            QStringLiteral("Permitir Venda a vista, Convênio ou Financeira para clientes bloqueados"), T::ParaPdv,
            "PermitirVendaCliBloq")
      << Sn("BloqTpVendaCliente", PgClientes, QStringLiteral("Bloquear tipo de venda importado do cliente"), T::ParaPdv,
            "BloqTpVendaCliente")
      << Sn("VerificaAtrasoTodasFiliais", PgClientes, QStringLiteral("Verificar atraso de pagamento em todas as filiais"),
            T::ParaPdv, "VerificaAtrasoTodasFiliais")
      << Sn("ckMostraObsCliente", PgClientes, QStringLiteral("Mostrar observações do cliente ao fazer novo PDV"),
            T::ParaPdv, "MostraObsCliente");
}

// Payment settings. ckInsereFrete is the catalog's only SVazio entry, on NAOINSEREFRETE.
// rgCxaCheque stores "S", "N" or "X" with padrao 2. The cash accounts are text of width 7, the
// card portfolio 3 and the two document kinds 2. CarenciaDebitoPDV is an Inteiro of width 4 in
// PARATLM.
void CatalogoPagamento(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Pagamento
    c << Sn("ImpCarne", PgPagamento, QStringLiteral("Imprimir carnê"), T::ParaFat, "CarnePadrao")
      << Sn("ImpCarneRave", PgPagamento, QStringLiteral("Imprimir carnê Rave"), T::ParaPdv, "CarneRave")
      << Tipo(Texto, "CaminhoCarneRave", PgPagamento, QStringLiteral("Caminho do carnê Rave"), T::ParaPdv,
              "CaminhoCarneRave", 100)
      << Sn("ImpPromissorias", PgPagamento, QStringLiteral("Imprimir promissórias"), T::ParaFat, "ImpPromissorias")
      << Sn("cbImpPromisTotal", PgPagamento, QStringLiteral("Imprimir só o total"), T::ParaFat, "PromissoriaVlrTotal")
      << Sn("InfTVenda", PgPagamento, QStringLiteral("Informar tipo de venda"), T::ParaFat, "InfTVenda")
      << Sn("InfPraz", PgPagamento, QStringLiteral("Informar prazo"), T::ParaFat, "InfPraz")
      << Sn("ckGeraCredCheque", PgPagamento, QStringLiteral("Crédito p/troco cheque"), T::ParaFat, "GeraCredChq")
      << Tipo(SVazio, "ckInsereFrete", PgPagamento, QStringLiteral("Não inserir valor do frete no valor do pedido"),
              T::ParaFat, "NAOINSEREFRETE")
      << Lista(Radio, "rgCxaCheque", PgPagamento, QStringLiteral("Integração de caixa dos cheques:"), T::ParaFat,
               "GerarCxaPre",
               {QStringLiteral("De todos os cheques"), QStringLiteral("Apenas cheque à vista"), QStringLiteral("Não gerar")},
               {S, N, QStringLiteral("X")}, 2)
      << Sn("PedirContaCxaF9Pdv", PgPagamento, QStringLiteral("Pedir conta caixa vendas a prazo (F9)"), T::ParaFat,
            "PedirContaCxaF9Pdv")
      << Tipo(Texto, "CtaCxaVdVista", PgPagamento, QStringLiteral("Conta caixa vd. à vista......"), T::ParaFat,
              "CtaCxaVdVista", 7)
      << Tipo(Texto, "CtaCxaVdPre", PgPagamento, QStringLiteral("Conta caixa cheque..........."), T::ParaFat,
              "CtaCxaVdPre", 7)
      << Tipo(Texto, "CartCartao", PgPagamento, QStringLiteral("Carteira cartão...................."), T::ParaFat,
              "CartCartao", 3)
      << NoGrupo(Tipo(Texto, "TpDocPDVN", PgPagamento, QStringLiteral("Vendas a Prazo"), T::ParaFat, "TpDocPDVN", 2),
                 kTipoDocumento)
      << NoGrupo(Tipo(Texto, "TpDocPdvCart", PgPagamento, QStringLiteral("Cartão/Convênio"), T::ParaFat, "TpDocPDVCart", 2),
                 kTipoDocumento)
      << Tipo(Inteiro, "CarenciaDebitoPDV", PgPagamento, QStringLiteral("Carência débito.................."), T::ParaTlm,
              "CarenciaDebitoPDV", 4)
      << Sn("InfTroco", PgPagamento, QStringLiteral("Informar o troco."), T::ParaFat, "InfTroco")
      << Sn("AlteraTaxaRetencao", PgPagamento, QStringLiteral("Permite alterar taxa retenção financeira"), T::ParaPdv,
            "AlteraTaxaRetencao")
      << Tipo(Valor, "ValorMinimoParcela", PgPagamento,
              QStringLiteral("Valor mínimo de cada parcela para compras a prazo....................."), T::ParaMPdv,
              "ValorMinimoParcela");
}

// Price settings. PadraoAVista is a Combo whose codes start at 1, so its first item, Preço 1,
// stores "1", with padrao 0. AlteraPreco passes no padrao, so it stays -1, with codes "S", "N",
// "M" and "X". ExibirLucroPDV stores "0" to "3".
void CatalogoPreco(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Preço
    c << Sn("BlVdPrCus", PgPreco, QStringLiteral("Bloquear venda abaixo do preço de custo"), T::ParaFat, "BlVdPrCus")
      << Sn("BlVdPrVista", PgPreco, QStringLiteral("Bloquear venda por preço inferior ao preço a vista"), T::ParaFat,
            "BlVdPrVista")
      << Lista(Combo, "PadraoAVista", PgPreco, QStringLiteral("Preço a vista:"), T::ParaTlm, "PrecoAVistaPadrao",
               {QStringLiteral("Preço a vista padrão - Preço 1"), QStringLiteral("Preço a vista padrão - Preço 2"),
                QStringLiteral("Preço a vista padrão - Preço 3"), QStringLiteral("Preço a vista padrão - Preço 4")},
               Indices(4, 1), 0)
      << Sn("PedirTipoPrecoPDV", PgPreco,
            QStringLiteral("Pedir (no cabeçalho) o tipo de preço no pdv (1, 2, 3, 4 ou Custo)"), T::ParaFat,
            "PedirTipoPrecoPDV")
      << Lista(Radio, "AlteraPreco", PgPreco, QStringLiteral("Preços de produtos"), T::ParaFat, "AlteraPrecoPdv",
               {QStringLiteral("Altera preços"), QStringLiteral("Não altera"), QStringLiteral("Mudar c/ seta p/ baixo"),
                QStringLiteral("Mudar c/ seta e altera")},
               {S, N, QStringLiteral("M"), QStringLiteral("X")})
      << NoGrupo(Tipo(Valor, "DescVendaVista", PgPreco, QStringLiteral("Vendas a vista"), T::ParaFat, "DescVendaVista"),
                 kAbatimento)
      << NoGrupo(Tipo(Valor, "DescVendaPrazo", PgPreco, QStringLiteral("Vendas a prazo"), T::ParaFat, "DescVendaPrazo"),
                 kAbatimento)
      << NoGrupo(Tipo(Valor, "PercMaxDesc", PgPreco, QStringLiteral("Perc.(%) máximo de desconto"), T::ParaFat, "PercMaxDesc"),
                 kAbatimento)
      << NoGrupo(Tipo(Valor, "LucroMinProp", PgPreco, QStringLiteral("Perc.(%) lucro mínimo na proposta"), T::ParaFat,
                      "LucroMinimoProposta"),
                 kAbatimento)
      << Lista(Radio, "ExibirLucroPDV", PgPreco, QStringLiteral("Modo de exibição do lucro no PDV (Proposta) "),
               T::ParaFat, "EXIBIRLUCROPDV",
               {QStringLiteral("Não exibir"), QStringLiteral("Exibir formato numérico"),
                QStringLiteral("Exibir formato texto"), QStringLiteral("Exibir Lucro em Valor")},
               Indices(4), 0);
}

// Product and stock settings. The two dates share kEstoquePela, and FormaConferencia has no
// caption, codes "0" and "1" and padrao 0.
void CatalogoProdutos(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Produtos
    c << Sn("BaixaEstGrvPdv", PgProdutos, QStringLiteral("Baixa estoque ao gravar PDV"), T::ParaTlm, "BaixaEstGrvPdv")
      << Sn("AcProRep", PgProdutos, QStringLiteral("Aceitar produtos repetidos"), T::ParaFat, "AceitarProdutosRepetidos")
      << Sn("BloqImpOrcInv", PgProdutos, QStringLiteral("Não importa orçamentos se não houver estoque"), T::ParaFat,
            "BloqImpOrcInv");
    // Built apart because it needs PrimeiroCaractere, which no builder sets. It stores "S", "N",
    // "A" or "F", with padrao -1 and "F" as semEscolha.
    TDefConfig est = Lista(Radio, "RgValidEstPDV", PgProdutos, QStringLiteral("Validar estoque PDV?"), T::ParaFat,
                           "ValidarEstoquePDV",
                           {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Avisa"),
                            QStringLiteral("Apenas ao faturar")},
                           {S, N, QStringLiteral("A"), QStringLiteral("F")}, -1, QStringLiteral("F"));
    // The only entry in the catalog with this flag set.
    est.PrimeiroCaractere = true;
    // Appended right after the first three, so the entry keeps its place between BloqImpOrcInv and
    // CkAvisarEstoqueOnLine.
    c << est
      << Sn("CkAvisarEstoqueOnLine", PgProdutos, QStringLiteral("Avisar estoque OnLine"), T::ParaPdv, "AvisarEstoqueOnLine")
      << Sn("BloqProdutosAvulsos", PgProdutos,
            QStringLiteral("Bloquear \"Importação Orçam./Digitação\" de produtos avulsos"), T::ParaPdv,
            "BloqueiaProdutosAvulsos")
      << Sn("BloqItemSemCusto", PgProdutos, QStringLiteral("Bloquear ítens sem preço de custo"), T::ParaPdv,
            "BloqueiaItensSemCusto")
      << Sn("MostraUltimoPreco", PgProdutos, QStringLiteral("Mostrar último preço de venda dos produtos"), T::ParaPdv,
            "MostraUltimoPreco")
      << Sn("ValidaComponentesKit", PgProdutos, QStringLiteral("Validar componentes do kit"), T::ParaPdv,
            "ValidaComponentesKit")
      << Sn("AlteraComponentesKit", PgProdutos, QStringLiteral("Alterar Componentes do Kit"), T::ParaPdv,
            "AlteraComponentesKit")
      << Sn("AvisaEstoqueMinimo", PgProdutos, QStringLiteral("Avisar quando atingir o estoque mínimo"), T::ParaPdv,
            "AvisaEstoqueMinimo")
      << Sn("ValidaMultiplos", PgProdutos, QStringLiteral("Validar Múltiplos"), T::ParaPdv, "ValidarMultiplos")
      << Sn("CbValidaEstGrupo", PgProdutos, QStringLiteral("Não Valida o estoque dos grupos / subgrupos"), T::ParaPdv,
            "ValidaEstPorGrupo")
      << NoGrupo(Sn("DtMvGeralPedido", PgProdutos, QStringLiteral("Data pedido"), T::ParaTlm, "DtMvGeralDtPedido"),
                 kEstoquePela)
      << NoGrupo(Sn("DtMvGeralEntrega", PgProdutos, QStringLiteral("Data entrega"), T::ParaTlm, "DtMvGeralDtEntrega"),
                 kEstoquePela)
      << Sn("ValidaItensOrcamento", PgProdutos, QStringLiteral("Validar ítens do orçamento importado"), T::ParaPdv,
            "ValidaItensOrcamento")
      << Lista(Radio, "FormaConferencia", PgProdutos, QString(), T::ParaPdv, "FormaConferencia",
               {QStringLiteral("Valida item a item."), QStringLiteral("Valida todos os itens, após a digitação.")},
               Indices(2), 0);
}

// Scale settings, matching the scale code in this folder. TipoBalanca stores "0" for Filizola and
// "1" for Toledo, the PARATLM.TIPOBALANCA values, and PortaBalanca stores "0" to "3" for COM1 to
// COM4, the port item index. The bar-code entries write the PARAMPDV columns that
// TParamBalanca::Le and TLayoutEtiquetaBalanca read. TipoValorPeso stores "P" or "V", and
// FCalculaEtiquetaBalanca treats anything but "P" as a value. The "&" in captions marks the
// shortcut letter.
void CatalogoBalanca(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Balança (the check-out settings are saved only while the scale is on)
    c << Tipo(Um0, "UsaBalancaCheckout", PgBalancaCheckOut, QStringLiteral("Usa balança de Check Out"), T::ParaFat,
              "MODELOBALANCAPDV")
      << Lista(Radio, "TipoBalanca", PgBalancaCheckOut, QStringLiteral("Modelo"), T::ParaTlm, "TIPOBALANCA",
               {QStringLiteral("Fili&zola"), QStringLiteral("&Toledo 9094/8217")}, Indices(2))
      << Lista(Radio, "PortaBalanca", PgBalancaCheckOut, QStringLiteral("Porta"), T::ParaTlm, "PortaBalanca",
               {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")}, Indices(4))
      << Tipo(Texto, "IdenBalanca", PgBalancaCodBarras, QStringLiteral("Dígito identificador da balança"), T::ParaMPdv,
              "IDENBALANCACODBARRA", 1)
      << Tipo(Inteiro, "DigsRef", PgBalancaCodBarras, QStringLiteral("Nº. de dígitos da referência"), T::ParaMPdv,
              "DIGSREFCODBARRA", 2)
      << Lista(Radio, "TipoValorPeso", PgBalancaCodBarras, QString(), T::ParaMPdv, "TIPOCODBARRA",
               {QStringLiteral("&Peso"), QStringLiteral("&Valor")}, {QStringLiteral("P"), QStringLiteral("V")}, 1)
      << Tipo(Inteiro, "DigsValorPeso", PgBalancaCodBarras, QStringLiteral("Nº. dígitos Peso/Valor"), T::ParaMPdv,
              "DIGSVALORCODBARRA", 2)
      << Tipo(Inteiro, "DigsDecms", PgBalancaCodBarras, QStringLiteral("Decimais Peso/Valor"), T::ParaMPdv, "DECIMAISCODBARRA", 2)
      << Tipo(Inteiro, "DigsPrBalan", PgBalancaCodBarras, QStringLiteral("Nº. dígitos no preço do produto"), T::ParaMPdv,
              "DIGSPRBALANCA", 2)
      << Tipo(Inteiro, "TamCodEnvio", PgBalancaCodBarras, QStringLiteral("Nº. dígitos no código do produto"), T::ParaMPdv,
              "TAMCODENVIO", 2);
}

// Exchange settings. RdUsuarTroca and RadioMexerPreco store "S" or "N" with padrao 1.
// rgTrocoTrocaGeraCredito stores "S" for Crédito, "N" for Troco and "X" for Perguntar, with padrao
// 0. The cash account is text of width 7, as on the payment page.
void CatalogoTroca(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Troca (written in the state PHabilitaTroca leaves)
    c << Lista(Radio, "RdUsuarTroca", PgTroca, QStringLiteral("Utiliza troca?"), T::ParaFat, "UsarTroca",
               {QStringLiteral("Sim"), QStringLiteral("Não")}, {S, N}, 1)
      << Tipo(Texto, "TpOpTroca", PgTroca, QStringLiteral("Tp. operação"), T::ParaFat, "TpOpTroca", 3)
      << Lista(Radio, "RadioMexerPreco", PgTroca, QStringLiteral("Altera preço de troca"), T::ParaFat, "MexerPrecoTroca",
               {QStringLiteral("Sim"), QStringLiteral("Não")}, {S, N}, 1)
      << Lista(Radio, "rgTrocoTrocaGeraCredito", PgTroca, QStringLiteral("Troca maior que venda"), T::ParaTlm,
               "TrocoTrocaGeraCredito", {QStringLiteral("Crédito"), QStringLiteral("Troco"), QStringLiteral("Perguntar")},
               {S, N, QStringLiteral("X")}, 0)
      << Sn("CkPrecoTrocaAtual", PgTroca, QStringLiteral("Utilizar preço atual do produto na troca"), T::ParaPdv,
            "PrecoTrocaAtual")
      << Sn("cbGeraLancSaidaCxa", PgTroca, QStringLiteral("Gera lançamento de troco no caixa. (Saída)"), T::ParaFat,
            "GERALANTROCO")
      << Tipo(Texto, "meContaCxaDev", PgTroca, QStringLiteral("Conta caixa"), T::ParaFat, "CONTACXTROCO", 7);
}

void CatalogoRentabilidade(QList<TDefConfig>& c)
{
    using enum TTipoCfg;
    // ---- Rentabilidade
    const QString custos = QStringLiteral("Percentuais de rentabilidade (%) (Custos)");
    // The three cost percentages share the custos caption. TxJurosCh is a Fracao in PARAPDV with
    // its own group "Rentabilidade". RgComissao stores "1" to "3", the codes
    // FExplicacaoComissaoCfg explains, and RgCalcPrecoC stores "1" to "5". Neither passes a
    // padrao.
    c << NoGrupo(Tipo(Valor, "custoOperacional", PgRentabilidade, QStringLiteral("Operacional"), T::ParaRent,
                      "CustoOperacional"),
                 custos)
      << NoGrupo(Tipo(Valor, "custoFinanceiro", PgRentabilidade, QStringLiteral("Outros Financ."), T::ParaRent,
                      "CustosFinanceiros"),
                 custos)
      << NoGrupo(Tipo(Valor, "CustoVenda", PgRentabilidade, QStringLiteral("Venda"), T::ParaRent, "CustosVenda"), custos)
      << Tipo(Valor, "PercRentDesejado", PgRentabilidade, QStringLiteral("Rtb. planejada"), T::ParaRent,
              "PercRentDesejado")
      << NoGrupo(Tipo(Fracao, "TxJurosCh", PgRentabilidade, QStringLiteral("% Tx. juros cheques/receber"), T::ParaPdv,
                      "TxJurosCh"),
                 QStringLiteral("Rentabilidade"))
      << Lista(Radio, "RgComissao", PgRentabilidade, QStringLiteral("Utilizar comissão do:"), T::ParaRent, "TIPOCOMISSAO",
               {QStringLiteral("Produto"), QStringLiteral("Pedido"), QStringLiteral("Vendedor")}, Indices(3, 1))
      << Lista(Radio, "RgCalcPrecoC", PgRentabilidade,
               QStringLiteral("Para calcular o preço de custo da compra, utilizar preço de custo:"), T::ParaRent,
               "TIPOCUSTO",
               {QStringLiteral("Atual"), QStringLiteral("Do dia da venda"), QStringLiteral("Médio do dia da venda"),
                QStringLiteral("Médio atual"), QStringLiteral("Gerencial")},
               Indices(5, 1));
}

// Calls the sections in a fixed order, and each appends to the same list, so this order is the
// catalog's order.
QList<TDefConfig> Monta()
{
    QList<TDefConfig> c;
    CatalogoGerais(c);
    CatalogoComissao(c);
    CatalogoClientes(c);
    CatalogoPagamento(c);
    CatalogoPreco(c);
    CatalogoProdutos(c);
    CatalogoBalanca(c);
    CatalogoTroca(c);
    CatalogoRentabilidade(c);
    return c;
}

} // namespace

const QList<TDefConfig>& CatalogoConfigPdv()
{
    // The function-local static is built on the first call only, with initialization the language
    // makes thread-safe, and lives until the program exits. Callers get a const reference to it.
    static const QList<TDefConfig> catalogo = Monta();
    return catalogo;
}

// Gives the table name for each TTabelaCfg. PARARENTABILIDADE is the only name that is not simply
// the enumerator upper-cased.
QString NomeTabelaCfg(TTabelaCfg tabela)
{
    switch (tabela) {
    case T::ParaFat: return QStringLiteral("PARAFAT");
    case T::ParaTlm: return QStringLiteral("PARATLM");
    case T::ParaPdv: return QStringLiteral("PARAPDV");
    case T::ParaMPdv: return QStringLiteral("PARAMPDV");
    case T::ParaCad: return QStringLiteral("PARACAD");
    case T::ParaRent: return QStringLiteral("PARARENTABILIDADE");
    case T::ParaNf: return QStringLiteral("PARANF");
    case T::Filiais: return QStringLiteral("FILIAIS");
    }
    // Reached only for a value that no case matches, which gets an empty name.
    return QString();
}

// Help text for the codes RgComissao stores. "1" falls back from product to order to salesperson,
// "2" uses the order's commission only and "3" the salesperson's only. Matching is exact, so " 1"
// or an empty code gives an empty string.
QString FExplicacaoComissaoCfg(const QString& tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral(
            "Com esta opção marcada o sistema verificará/utilizará a comissão do produto. Caso produto não tenha comissão, "
            "será verificada/utilizada a comissão do pedido, e não havendo comissão no pedido o sistema "
            "verificará/utilizará a comissão do vendedor. Se não houver comissão para produto, pedido e vendedor, os "
            "valores de comissão ficarão zerados por padrão.");
    if (tipo == QLatin1String("2"))
        return QStringLiteral(
            "Com esta opção marcada o sistema verificará/utilizará a comissão do pedido. Se não houver comissão para o "
            "vendedor o sistema fará os cálculos de rentabilidade considerando o valor de comissão 0,00. O sistema NÃO "
            "verificará/utilizará os valores de comissão de produto e vendedores.");
    if (tipo == QLatin1String("3"))
        return QStringLiteral(
            "Com esta opção marcada o sistema verificará/utilizará a comissão do vendedor. Se não houver comissão para o "
            "vendedor o sistema fará os cálculos de rentabilidade considerando o valor de comissão 0,00. O sistema NÃO "
            "verificará/utilizará os valores de comissão de produto e pedido.");
    return QString();
}

const QStringList& PaginasConfigPdv()
{
    // Twelve captions, built once, with "&" marking the shortcut letter. Etiquetas,
    // Senhas/Permissões and Contabilidade have no Catalogo function in this file.
    static const QStringList p{QStringLiteral("&Gerais PDV"), QStringLiteral("C&omissão/Vendedor"),
                               QStringLiteral("&Clientes"),   QStringLiteral("&Pagamento"),
                               QStringLiteral("P&reço"),      QStringLiteral("Pro&dutos"),
                               QStringLiteral("&Etiquetas"),  QStringLiteral("&Senhas/Permissões"),
                               QStringLiteral("&Balança"),    QStringLiteral("&Troca"),
                               QStringLiteral("Contabilidade"), QStringLiteral("Rentabilidade")};
    return p;
}
