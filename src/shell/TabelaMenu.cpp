/*
 * Holds the fixed table of every main-menu row and a lookup from form class to row. The table is a
 * function-local static vector of aggregate-initialised TItemMenu values. Its rows are never
 * added, removed or changed after the first call, so pointers to them stay valid for the life of
 * the program. Menu paths, captions and shortcuts are plain UTF-8 C strings. FItemMenuDaClasse
 * converts each row's class to QString when it compares.
 */
#include "shell/TabelaMenu.h"

namespace {

// The text before any "|" names the top menu. An "&" marks the letter that follows as the keyboard
// mnemonic, so "&Cadastros" is opened with Alt+C.
constexpr const char* CAD = "&Cadastros";
// "Top|Sub" puts the item in the submenu "&Produtos" under "&Cadastros". Two rows in the table
// spell out their own submenu paths inline instead of using a constant. They are
// "&Cadastros|&Vendedores / Frentistas" and "&Relatórios|&LMC".
constexpr const char* CADPROD = "&Cadastros|&Produtos";
constexpr const char* MOV = "&Movimentos";
constexpr const char* REL = "&Relatórios";
constexpr const char* UTI = "&Utilitários";
constexpr const char* UTITAB = "&Utilitários|&Tabulação";
// A second submenu under "&Relatórios", used by the three cash-flow report rows. Other report rows
// go straight into the top menu through REL.
constexpr const char* FLUXO = "&Relatórios|&Fluxo de Caixa";
// Single-letter names for the opening modes keep the rows on one line. Most rows use F. Modal (M)
// is used by FChTroco and PesqCh. Normal (N) is used by the two grade-definition rows,
// ArqIncisoXII and RepECF.
constexpr auto F = TModoAbertura::Filha;
constexpr auto N = TModoAbertura::Normal;
constexpr auto M = TModoAbertura::Modal;

} // namespace

// Every caller gets a reference to the same vector. It is never copied, and it is safe to keep the
// row addresses.
const std::vector<TItemMenu>& TabelaMenu()
{
    // Built once, on the first call; C++ makes that first initialisation of a local static safe
    // even when several threads call at once. Rows give the fields in struct order: object name,
    // menu path, caption, hint, form class, mode, shortcut, hidden flag. Omitted trailing fields
    // keep their defaults (Filha, no shortcut, shown). For example, PesqCh gives M and "Ctrl+P"
    // and stays visible. RepECF gives N, an empty shortcut and then true, which makes it the only
    // hidden row.
    static const std::vector<TItemMenu> itens = {
        // Products and their satellites
        {"Cad00002", CADPROD, "&Produtos", "FCdProd", "TFCdProd", F},
        {"Cad00003", CADPROD, "&Grupos", "FCdGrupo", "TFCdGrupo", F},
        {"Cad00004", CADPROD, "&Sub-grupos", "FCdProSG", "TFCdProSG", F},
        {"Cad00011", CADPROD, "F&abricantes", "FCdFabri", "TFCdFabri", F},
        {"MCdLocz", CADPROD, "&Localização", "CdLocProd", "TCdLocProd", F},
        {"Cad00030", CADPROD, "&Segmento de Mercado", "CdSegm", "TCdSegm", F},
        {"Cad00005", CADPROD, "Classificação &Fiscal", "FCdClasFi", "TFCdClasFi", F},
        {"Cad00012", CADPROD, "&Relação de Fornecedores", "FCdPrFor", "TFCdPrFor", F},
        {"Cad00034", CADPROD, "&Mensagens Tributárias", "FCdMenTb", "TFCdMenTb", F},
        {"Cad00009", CADPROD, "&Definir grades para os produtos", "FProdGrade", "TFProdGrade", N},
        {"Cad00010", CADPROD, "Definição &Automática de Grades", "FDefAut", "TFDefAut", N},
        // Customers, suppliers, places
        {"Cad00018", CAD, "&Clientes", "FCadClie", "TFCadClie", F},
        {"CadForne", CAD, "&Fornecedores", "FCdForne", "TFCdForne", F},
        {"CadTipFor", CAD, "&Tipos de Fornecedores", "CadTipFor", "TCadTipFor", F},
        {"CadTrans", CAD, "&Transportadoras", "FCadTrans", "TFCadTrans", F},
        {"CadCid", CAD, "&Cidades", "CadCid", "TCadCid", F},
        {"CdClCli", CAD, "C&lassificação de Clientes", "FCdClCli", "TFCdClCli", F},
        // Commercial and fiscal registers
        {"CadEst", CAD, "&Estados", "CadEST", "TCadEst", F},
        {"CdPracTr", CAD, "&Praça de Trabalho", "FCdPractr", "TFCdPracTr", F},
        {"CadTipoOp", CAD, "Tipo de &Operações", "CadTipoOp", "TCadTipoOP", F},
        {"CdVende", "&Cadastros|&Vendedores / Frentistas", "&Vendedores", "FCdVende", "TFCdVende", F},
        {"CadFili", CAD, "F&iliais", "CadFili", "TCadFili", F},
        {"CadBairro", CAD, "Bairros", "FrmCadBairro", "TFrmCadBairro", F},
        {"CdGrade", CAD, "&Grade Comum/Especial", "CdGrade", "TCdGrade", F},
        {"CadTsubgrade", CAD, "Grade &Composta", "fcadTsubgrade", "TfcadTsubgrade", F},
        {"CdUnid", CAD, "&Unidades de Vendas", "FCdUnid", "TFCdUnid", F},
        {"CdTbFret", CAD, "Tabela de Fr&etes a Cobrar do Cliente", "FCdTbFret", "TFCdTbFret", F},
        {"CadCfop", CAD, "C&FOP", "FCdCFOP", "TFCdCFOP", F},
        {"Cad00040", CAD, "Forma de Pa&gto", "CadForma", "TCadForma", F},
        {"CxaCent", CAD, "C&aixa Centralizado", "FCaixaCentr", "TFCaixaCentr", F},
        {"FChTroco", CAD, "Cheque(s) Troco", "ChTroco", "TFChequeTroco", M},
        {"Causa", CAD, "Causas de &Inventários", "FCdCausa", "TFCdCausa", F},
        {"AcRedZ", CAD, "&Acerta Relatório Gerencial", "FAcertaRedZ", "TFAcertaRedZ", F},
        {"AnaComb", CAD, "A&nálise de Combustível", "FRegAnaComb", "TFRegAnaComb", F},
        {"CST", CAD, "CST", "FCST", "TFCST", F},
        {"Cad00035", CAD, "Altera &Preços Promocionais", "FAlteraPrecoProm", "TFAlteraPrecoProm", F},
        // Accounts and credit
        {"Cad00032", CAD, "Pra&zo de Pagamento", "CadCdPra", "TCadCdPra", F},
        {"CtCtb", CAD, "Co&ntas Contábeis", "CadCtCt", "TCadCtCtb", F},
        {"Cad00021", CAD, "&Administradoras de Cartões/Convênios", "FCdAdmCC", "TFCdAdmCC", F},
        {"Cad00039", CAD, "Contas Cai&xa", "CadPContas", "TCadPContas", F},
        {"InclCre", CAD, "C&rédito", "FIncCr", "TFIncCr", F},
        {"Cad00022", CAD, "&Liberação do Cadastro", "FLibCad", "TFLiBCad", F},
        {"PesqCh", CAD, "&Cheques em Aberto", "FPesqCheques", "TFPesqCheques", M, "Ctrl+P"},
        {"Cad00031", CAD, "&Preços Promocionais", "FPrecoPromSegm", "TFPrecoPromSegm", F},
        // Station
        {"Cad00023", CAD, "Tan&ques de Combustíveis", "FCadTanques", "TFCadTanques", F},
        {"Cad00024", CAD, "&Bombas / Bicos", "FCadBombas", "TFCadBombas", F},
        {"Turnos1", CAD, "Tu&rnos", "CadTurnos", "TCadTurnos", F},
        {"ParaZuz", CAD, "&Posto", "FCdParaPosto", "TFCdParaPosto", F},
        {"Cad00019", CAD, "C&ontrato de Abastecimento", "FAutAbast", "TFAutAbast", F},
        {"TabMed", CAD, "Tabela de &Medição Física", "FTabelaMedica", "TFTabelaMedicao", F},
        // Daily work
        {"EntSaid", MOV, "Entrada/Saídas", "FDigEmNF", "TFMovEnSai", F},
        {"MvProd", MOV, "&Movimento Por Produto", "FCoKardex", "TFCoKardex", F, "Ctrl+M"},
        {"Turnos", MOV, "&Abertura de Turnos", "FAbreTurno", "TFAbreTurno", F, "Ctrl+F1"},
        {"MedFis", MOV, "&Medição Física", "FMedicaoFisica", "TFMedicaoFisica", F},
        {"Encerra", MOV, "Fechamento de Turnos", "FEncerrantes", "TFEncerrantes", F},
        {"NFiscal", MOV, "Vendas Pdv &não Fiscal", "FPDVNFisc", "TFPDVNFisc", F},
        {"EmitNf", MOV, "Emissão de &Nota Fiscal", "FNfVarPedPosto", "TFNfVarPedPosto", F},
        {"EnProd", MOV, "Entrada de Produtos", "FEntProd", "TFEntProd", F},
        {"MCancFat", MOV, "&Cancela Faturamento", "FCancFat", "TFCancFat", F},
        // Reports
        {"Rel00003", "&Relatórios|&LMC", "&Livro Movimentação ( LMC )", "FRlLmc", "TFRlLMC", F},
        {"Rel00001", REL, "&Movimento por Produto", "FRlKardex", "TFRlKardex", F},
        {"Rel00002", REL, "Movimento &Diário", "FRlMvDiari", "TFRlMvDiario", F},
        {"Rel00004", REL, "D&iferenças no Caixa", "FRlDifCaixa", "TFRlDifCaixa", F},
        {"Rel00005", REL, "&Vendas de Combustíveis", "FRlVendCombustiveis", "TFRlVendCombustiveis", F},
        {"Rel00006", REL, "Vendas / &Serviços", "FRlServicos", "TFRlServicos", F},
        {"Rel00007", REL, "&Fechamento de Caixa", "FRlEncerrantes", "TFRlEncerrantes", F},
        {"Rel00010", REL, "Vendas por &Período / Turno", "FRlVendasPer", "TFRlVendasPer", F},
        {"Rel00011", REL, "Vendas ECF Pe&ríodo / Turno", "FRlVendasECFPer", "TFRlVendasECFPer", F},
        {"Rel00013", REL, "Lucratividade de Pr&odutos", "FRlLucratividade", "TFRlLucratividade", F},
        {"Rel00017", REL, "Movimento de T&urnos", "FRlMvTurnos", "TFRlMvTurnos", F},
        {"HrPico", REL, "&Horário de Pico", "FHorPico", "TFHorPico", F},
        {"VenFrent", REL, "Vendas por &Frentistas", "FVendFrent", "TFVendFrent", F},
        {"Rel00018", REL, "&1 - Compras por Período", "FRlComprasPer", "TFRlComprasPer", F},
        {"Rel00019", REL, "&2 - Movimento de Clientes por Contrato", "FRlMvContrato", "TFRlMvContrato", F},
        {"Rel00020", REL, "&3 - Contratos de Abastecimentos", "FRLContratos", "TFRlContratos", F},
        {"Rel00022", REL, "&4 - Relatório Gerencial ECF", "FRelGerencial", "TFRelGerencial", F},
        {"Rel00025", REL, "&6 - Estoque por Grupo", "FRlEstGrup", "TFRlEstGrup", F},
        {"Rel00021", REL, "&7 - Resumo de Operações", "FRlResumoOper", "TFRlResumoOper", F},
        {"LisServ", REL, "&8 - Listagem de Serviços", "FListaSevicos", "TFRelListaServicos", F},
        {"RelCFret", REL, "Cartas Frete recebidas", "RelCFret", "TFRlMvCartaFrete", F},
        {"RelBrind", REL, "Controle de Brindes", "Controle de Brindes", "TFRelControleBrindes", F},
        {"VdPrePra", REL, "Vendas por preço praticado", "VdPrePra", "TFConsVendaPreco", F},
        {"TermoAE", REL, "Termo de Abertura/Encerramento", "FrmAbertFecham", "TFrmAbertFecham", F},
        // Financial reports
        {"RelS0001", REL, "&Movimentação de Cheques", "FRelMvCheque", "TFRelMvCheque", F},
        {"RelS0003", FLUXO, "&Analítico", "FRlFluAn", "TFRlFluAn", F},
        {"RelS0004", FLUXO, "&Sintético", "FRlFluSi", "TFRlFluSi", F},
        {"RelS0005", FLUXO, "&Realizado", "FRFluxoCai", "TFRFluxoCai", F},
        {"Rel00012", REL, "Vencimentos por &Cliente", "FRlVcCli", "TFRlVcCli", F},
        {"Rel00014", REL, "Movime&ntação por Cliente", "FRlMovCl", "TFRlMovCl", F},
        // Utilities
        {"TabNF", UTITAB, "Tabulação de &Nf", "FTabNF", "TFTabNF", F},
        {"TabPdv", UTITAB, "Tabulação de PD&V", "FTabPdv", "TFTabPdv", F},
        {"GeraSintegra", UTI, "&Sintegra", "FGeraSintegra", "TFGeraSintegra", F},
        {"DadosRedZ", UTI, "Dados da &Redução Z", "FDadosRedZ", "TFDadosRedZ", F},
        {"ArqIncisoXII", UTI, "Gerar Arquivo &Inciso XII", "FArqIncisoXII", "TFArqIncisoXII", N},
        {"GRelRelatorio", UTI, "&Relatório com Layout", "FGRelRelatorio", "TFGRelRelatorio", F},
        {"ConfigImp", UTI, "Configura &Impressora", "FConfigImp", "TConfigImp", F},
        {"RepECF", UTI, "&Reprocessa ECF", "FReprocessaECF", "TFReprocessaECF", N, "", true},
        {"AtualzBD", UTI, "Atualiza base de dados", "FrmAtualizaBD", "TFrmAtualizaBD", F},
        {"CadUsua", UTI, "&Usuários e Acessos", "CadUsua", "TCadUsua", F},
        {"CadParamEcf", UTI, "&Parâmetros do Emissor Fiscal", "CadParamEcf", "TCadParamEcf", F},
        {"ChavesPesq", UTI, "&Chaves de Pesquisa de Produtos", "FChavesPesquisa", "TFChavesPesquisa", F},
    };
    // The same static instance is returned on every call, so later calls only pay for the
    // reference.
    return itens;
}

// Scans the whole table on every call, comparing the given name exactly and case-sensitively with
// each row's class after decoding it from UTF-8.
const TItemMenu* FItemMenuDaClasse(const QString& classe)
{
    const TItemMenu* item = nullptr;
    // The loop never stops early, so when two rows open the same class, the row further down the
    // table wins.
    for (const TItemMenu& i : TabelaMenu())
        if (classe == QString::fromUtf8(i.classe))
            item = &i;
    // Null when no row's class equals the given name.
    return item;
}
