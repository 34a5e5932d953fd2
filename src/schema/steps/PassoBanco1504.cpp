// Step "ATUALIZANDO BANCO 15.04": the last step of the run list, which never
// records itself and so runs at every update run. Every call looks before it
// acts, so a repeated run leaves the layout and the seed rows as they are.
#include "schema/steps/Passos.h"
#include "schema/steps/PassosLista.h"
#include "schema/steps/SementesNFe.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

#include <vector>

using namespace passos;

namespace {

const QString Rotina = QStringLiteral("pAtualizaScript1504");

// Runs one statement (its values bound) in a transaction of its own; a
// failure is rolled back and logged under the label, with the prefix before
// the server's message. False when it failed.
bool ExecutaRegistrando(TAtualizaBaseDados& a, const QString& sql, const QVariantList& valores, const QString& rotulo,
                        const QString& prefixo, QString* erro = nullptr)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.ParamCheck = !valores.isEmpty();
    try {
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        q.SQL().SetText(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.Params().Items(i).SetValue(valores[i]);
        q.ExecSQL();
        ConfirmaTransacaoDbx(a.Conexao());
        return true;
    } catch (const std::exception& e) {
        CancelaTransacaoDbx(a.Conexao());
        const QString mensagem = QString::fromUtf8(e.what());
        if (erro)
            *erro = mensagem;
        if (!rotulo.isEmpty())
            a.fbRegistraErro(rotulo, prefixo + mensagem);
        return false;
    }
}

// [1] PARAREC.JUROSVMDOLAR is made again when it does not have the NUMERICO
// domain (its values are not carried over).
void PCorrigeCampoPararec(TAtualizaBaseDados& a)
{
    if (a.FDominioCampo(QStringLiteral("PARAREC"), QStringLiteral("JUROSVMDOLAR")).trimmed().toUpper()
        == QLatin1String("NUMERICO"))
        return;
    ExecutaRegistrando(a, QStringLiteral("ALTER TABLE PARAREC DROP JUROSVMDOLAR"), {}, QStringLiteral("PCorrigeCampoPararec"),
                       QStringLiteral("Erro ao corrigir campo JurosVMDolar na PARAREC: "));
    a.fbAtualizaEstruturaCampo(QStringLiteral("PARAREC"), QStringLiteral("JUROSVMDOLAR"), QStringLiteral("NUMERICO"),
                               QString(), QStringLiteral("0"));
}

// A primary or unique key: its name and the statement that makes it again
// (its columns in key order).
struct TChave {
    QString Nome;
    QString Cria;
};

// The primary and unique keys of a table that hold a column.
std::vector<TChave> ChavesComColuna(TAtualizaBaseDados& a, const QString& tabela, const QString& coluna)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    q.SQL().SetText(QStringLiteral(
        "select trim(c.RDB$CONSTRAINT_NAME), trim(c.RDB$CONSTRAINT_TYPE), "
        "(select list(trim(s.RDB$FIELD_NAME), ', ') from (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS "
        "  where RDB$INDEX_NAME = c.RDB$INDEX_NAME order by RDB$FIELD_POSITION) s) "
        "from RDB$RELATION_CONSTRAINTS c where c.RDB$RELATION_NAME = :P0 "
        "and c.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE') and exists (select 1 from RDB$INDEX_SEGMENTS g "
        "  where g.RDB$INDEX_NAME = c.RDB$INDEX_NAME and g.RDB$FIELD_NAME = :P1) "
        "order by 1"));
    q.ParamByName(QStringLiteral("P0")).SetValue(tabela);
    q.ParamByName(QStringLiteral("P1")).SetValue(coluna);
    q.Open();
    std::vector<TChave> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.Fields(0).AsString(), QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3 (%4)")
                                                 .arg(tabela, q.Fields(0).AsString(), q.Fields(1).AsString(),
                                                      q.Fields(2).AsString())});
    q.Close();
    return r;
}

// A text column takes a wider domain where it has another one, with every
// row kept. The server refuses a new domain for a column of a primary or
// unique key, so those keys are dropped and made again around the change,
// in the same transaction (a failure leaves the table as it was and is
// logged). A column that was CHAR loses the blanks that filled it out.
void AlargaColuna(TAtualizaBaseDados& a, const QString& tabela, const QString& coluna, const QString& dominio)
{
    if (!a.fbExisteObjeto(coluna, tabela, toCampo) || a.FDominioCampo(tabela, coluna) == dominio)
        return;
    const bool eraChar = Existe(a, QStringLiteral("select count(*) from RDB$RELATION_FIELDS r join RDB$FIELDS f on "
                                                  "f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = :P0 "
                                                  "and r.RDB$FIELD_NAME = :P1 and f.RDB$FIELD_TYPE = 14"),
                                {tabela, coluna});
    const std::vector<TChave> chaves = ChavesComColuna(a, tabela, coluna);
    QStringList comandos;
    for (const TChave& chave : chaves)
        comandos << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(tabela, chave.Nome);
    comandos << QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(tabela, coluna, dominio);
    for (const TChave& chave : chaves)
        comandos << chave.Cria;
    const QString rotulo = QStringLiteral("AlargaColuna TAB: %1 CAMP: %2").arg(tabela, coluna);
    TQuery q;
    q.ParamCheck = false;
    q.SetConnection(a.Conexao());
    try {
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        for (const QString& c : std::as_const(comandos)) {
            q.Close();
            q.SQL().SetText(c);
            q.ExecSQL();
        }
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const std::exception& e) {
        CancelaTransacaoDbx(a.Conexao());
        a.fbRegistraErro(rotulo, QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
        IniciaTransacaoDbx(a.Conexao());
        return;
    }
    // Blanks are equal to nothing in a comparison: the lengths tell the
    // padded values.
    if (eraChar)
        ExecutaRegistrando(a,
                           QStringLiteral("UPDATE %1 SET %2 = TRIM(%2) WHERE CHAR_LENGTH(%2) <> CHAR_LENGTH(TRIM(%2))")
                               .arg(tabela, coluna),
                           {}, rotulo, QStringLiteral("Exceção: "));
    IniciaTransacaoDbx(a.Conexao());
}

// [8] One seed row in a transaction of its own; a row already there is
// passed over in silence.
void Semente(TAtualizaBaseDados& a, const QString& tabela, const QString& colunas, const QVariant& codigo,
             const QString& descricao, const QString& rotina)
{
    QString erro;
    if (ExecutaRegistrando(a, QStringLiteral("Insert Into %1 (%2, Descricao) Values (:PCODIGO, :PDESCRICAO)").arg(tabela, colunas),
                           {codigo, descricao}, QString(), QString(), &erro))
        return;
    if (!erro.contains(QLatin1String("violation of PRIMARY"), Qt::CaseInsensitive))
        a.fbRegistraErro(Rotina + QLatin1Char('/') + rotina + QStringLiteral(" TAB: ") + tabela, QStringLiteral("Exceção: ") + erro);
}

struct TLinhaSped {
    const char* codigo;
    const char* descricao;
};

// [2] The SPED code tables and the fiscal document models, with their rows.
void PTabelasSped(TAtualizaBaseDados& a)
{
    struct TTabela {
        const char* nome;
        const char* tipoCodigo;
        std::vector<TLinhaSped> linhas;
    };
    const std::vector<TTabela> tabelas = {
        {"SpedAguaCConsumo",
         "VARCHAR2",
         {{"00", "Documentos de consumo residencial até R$ 50,00"},
          {"01", "Documentos de consumo residencial de R$ 50,01 a R$ 100,00"},
          {"02", "Documentos de consumo residencial de R$ 100,01 a R$ 200,00"},
          {"03", "Documentos de consumo residencial de R$ 200,01 a R$ 300,00"},
          {"04", "Documentos de consumo residencial de R$ 300,01 a R$ 400,00"},
          {"05", "Documentos de consumo residencial de R$ 400,01 a R$ 500,00"},
          {"06", "Documentos de consumo residencial de R$ 500,01 a R$ 1000,00"},
          {"07", "Documentos de consumo residencial acima de R$ 1.000,01"},
          {"20", "Documentos de consumo comercial/industrial até R$ 50,00"},
          {"21", "Documentos de consumo comercial/industrial de R$ 50,01 a R$ 100,00"},
          {"22", "Documentos de consumo comercial/industrial de R$ 100,01 a R$ 200,00"},
          {"23", "Documentos de consumo comercial/industrial de R$ 200,01 a R$ 300,00"},
          {"24", "Documentos de consumo comercial/industrial de R$ 300,01 a R$ 400,00"},
          {"25", "Documentos de consumo comercial/industrial de R$ 400,01 a R$ 500,00"},
          {"26", "Documentos de consumo comercial/industrial de R$ 500,01 a R$ 1.000,00"},
          {"27", "Documento fiscal de consumo comercial/industrial acima de R$ 1.000,01"},
          {"80", "Documentos de consumo de órgão público"},
          {"90", "Documentos de outros tipos de consumo até R$ 50,00"},
          {"91", "Documentos de outros tipos de consumo de R$ 50,01 a R$ 100,00"},
          {"92", "Documentos de outros tipos de consumo de R$ 100,01 a R$ 200,00"},
          {"93", "Documentos de outros tipos de consumo de R$ 200,01 a R$ 300,00"},
          {"94", "Documentos de outros tipos de consumo de R$ 300,01 a R$ 400,00"},
          {"95", "Documentos de outros tipos de consumo de R$ 400,01 a R$ 500,00"},
          {"96", "Documentos de outros tipos de consumo de R$ 500,01 a R$ 1.000,00"},
          {"97", "Documentos de outros tipos de consumo acima de R$ 1.000,01"},
          {"99", "Documento fiscal emitido"}}},
        {"SpedComuniTpAssinante",
         "VARCHAR1",
         {{"1", "Comercial/Industrial"},
          {"2", "Poder Público"},
          {"3", "Residencial/Pessoa física"},
          {"4", "Público"},
          {"5", "Semi-Público"},
          {"6", "Outros"}}},
        {"SpedEnergiaCConsumo",
         "VARCHAR2",
         {{"01", "Comercial"},
          {"02", "Consumo Próprio"},
          {"03", "Iluminação Pública"},
          {"04", "Industrial"},
          {"05", "Poder Público"},
          {"06", "Residencial"},
          {"07", "Rural"},
          {"08", "Serviço Público"}}},
        {"SpedEnergiaGTensao",
         "VARCHAR2",
         {{"01", "A1 - Alta Tensão (230kV ou mais)"},
          {"02", "A2 - Alta Tensão (88 a 138kV)"},
          {"03", "A3 - Alta Tensão (69kV)"},
          {"04", "A3a - Alta Tensão (30kV a 44kV)"},
          {"05", "A4 - Alta Tensão (2,3kV a 25kV)"},
          {"06", "AS - Alta Tensão Subterrâneo 06"},
          {"07", "B1 - Residencial 07"},
          {"08", "B1 - Residencial Baixa Renda 08"},
          {"09", "B2 - Rural 09"},
          {"10", "B2 - Cooperativa de Eletrificação Rural"},
          {"11", "B2 - Serviço Público de Irrigação"},
          {"12", "B3 - Demais Classes"},
          {"13", "B4a - Iluminação Pública - rede de distribuição"},
          {"14", "B4b - Iluminação Pública - bulbo de lâmpada"}}},
        {"SpedEnergiaTpLigacao", "VARCHAR1", {{"1", "Monofásico"}, {"2", "Bifásico"}, {"3", "Trifásico"}}},
    };
    for (const TTabela& t : tabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        Campos(a, nome, QStringLiteral("Codigo %1 NN; Descricao VARCHAR100").arg(QLatin1String(t.tipoCodigo)));
        Pk(a, QStringLiteral("PK_") + nome, nome, QStringLiteral("Codigo"));
    }
    Campos(a, QStringLiteral("ModelosNf"), QStringLiteral("Modelo VARCHAR2 NN; Descricao VARCHAR60"));
    Pk(a, QStringLiteral("PK_ModelosNf"), QStringLiteral("ModelosNf"), QStringLiteral("Modelo"));
    for (const TTabela& t : tabelas)
        for (const TLinhaSped& l : t.linhas)
            Semente(a, QString::fromLatin1(t.nome), QStringLiteral("Codigo"), QString::fromLatin1(l.codigo),
                    QString::fromUtf8(l.descricao), QStringLiteral("PIncluiRegSped"));
    static const TLinhaSped modelos[] = {
        {"01", "Nota Fiscal"},
        {"1B", "Nota Fiscal Avulsa"},
        {"02", "Nota Fiscal de Venda a Consumidor"},
        {"2D", "Cupom Fiscal emitido por ECF"},
        {"2E", "Bilhete de Passagem emitido por ECF"},
        {"04", "Nota Fiscal de Produtor"},
        {"06", "Nota Fiscal/Conta de Energia Elétrica"},
        {"07", "Nota Fiscal de Serviço de Transporte"},
        {"08", "Conhecimento de Transporte Rodoviário de Cargas"},
        {"8B", "Conhecimento de Transporte de Cargas Avulso"},
        {"09", "Conhecimento de Transporte Aquaviário de Cargas"},
        {"10", "Conhecimento Aéreo"},
        {"11", "Conhecimento de Transporte Ferroviário de Cargas"},
        {"13", "Bilhete de Passagem Rodoviário"},
        {"14", "Bilhete de Passagem Aquaviário"},
        {"15", "Bilhete de Passagem e Nota de Bagagem"},
        {"17", "Despacho de Transporte"},
        {"16", "Bilhete de Passagem Ferroviário"},
        {"18", "Resumo de Movimento Diário"},
        {"20", "Ordem de Coleta de Cargas"},
        {"21", "Nota Fiscal de Serviço de Comunicação"},
        {"22", "Nota Fiscal de Serviço de Telecomunicação"},
        {"23", "GNRE"},
        {"24", "Autorização de Carregamento e Transporte"},
        {"25", "Manifesto de Carga"},
        {"26", "Conhecimento de Transporte Multimodal de Cargas"},
        {"27", "Nota Fiscal/Conta de Fornecimento de Água Canalizada"},
        {"28", "Nota Fiscal/Conta de Fornecimento de Gás Canalizado"},
        {"29", "Manifesto de Vôo"},
        {"30", "Bilhete/Recibo do Passageiro"},
        {"55", "Nota Fiscal Eletrônica"},
    };
    for (const TLinhaSped& l : modelos)
        Semente(a, QStringLiteral("ModelosNf"), QStringLiteral("Modelo"), QString::fromLatin1(l.codigo),
                QString::fromUtf8(l.descricao), QStringLiteral("PIncluiModelosNf"));
}

// [3] The cash-closing keys take the shift. The two tables come from an
// earlier step of the cash closing; without them there is nothing to change.
void PATUALIZAFECHACXAC(TAtualizaBaseDados& a)
{
    if (!a.fbExisteObjeto(QStringLiteral("FECHACXAC"), QString(), toTabela) ||
        !a.fbExisteObjeto(QStringLiteral("FECHACXAI"), QString(), toTabela))
        return;
    a.fbExcluiConstraint(QStringLiteral("FK_FECHACXAI_FECHACXAC"), QStringLiteral("FECHACXAI"));
    Campos(a, QStringLiteral("FECHACXAC"), QStringLiteral("CODTURNO VARCHAR2 NN =\"00\""));
    Campos(a, QStringLiteral("FECHACXAI"), QStringLiteral("CODTURNO VARCHAR2 NN =\"00\""));
    // The header's column keeps no default once its rows are filled.
    if (Existe(a, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'FECHACXAC' "
                                 "and RDB$FIELD_NAME = 'CODTURNO' and RDB$DEFAULT_SOURCE is not null")))
        ExecutaRegistrando(a, QStringLiteral("ALTER TABLE FECHACXAC ALTER CODTURNO DROP DEFAULT"), {},
                           QStringLiteral("PATUALIZAFECHACXAC"), QStringLiteral("Exceção: "));
    Pk(a, QStringLiteral("PK_FECHACXAC"), QStringLiteral("FECHACXAC"), QStringLiteral("CODEMPRESA, DATAMOVIMENTO, USUARIO, CODTURNO"));
    Pk(a, QStringLiteral("PK_FECHACXAI"), QStringLiteral("FECHACXAI"),
       QStringLiteral("CODEMPRESA, DATAMOVIMENTO, USUARIO, CODFORMA, CODPRAZO, CODAGENTE, CODTURNO"));
}

// [6] The services-and-products invoice report of one installation (named in
// Dudorer.ini, [Atualizacao] ClienteRelatorioNotasServicos, compared with the
// first six characters of the company name; none by default).
void PAtualizaConsultaRelatorio(TAtualizaBaseDados& a)
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString cliente = ini.value(QStringLiteral("Atualizacao/ClienteRelatorioNotasServicos")).toString();
    if (cliente.isEmpty() || LoginContext().NomeEmpresa.left(6) != cliente)
        return;
    static const char* consulta =
        "Select NfSaidC.NumNf, NfSaidC.Dt_Emissao, Cliente.Nome, "
        "(Select Sum(I.Quantidade * I.PrecoUnit - Coalesce(I.DescRateado, 0)) From NfSaidI I Inner Join Produto P On "
        "P.CodProd = I.CodProd Where I.CodEmpresa = NfSaidC.CodEmpresa And I.NumNf = NfSaidC.NumNf And I.Serie = "
        "NfSaidC.Serie And P.TipoProd = 'S') As Total_Servicos, "
        "(Select Sum(I.Quantidade * I.PrecoUnit - Coalesce(I.DescRateado, 0)) From NfSaidI I Inner Join Produto P On "
        "P.CodProd = I.CodProd Where I.CodEmpresa = NfSaidC.CodEmpresa And I.NumNf = NfSaidC.NumNf And I.Serie = "
        "NfSaidC.Serie And P.TipoProd <> 'S') As Total_Produto, "
        "(Select Sum(I.Quantidade * I.PrecoUnit - Coalesce(I.DescRateado, 0)) From NfSaidI I Where I.CodEmpresa = "
        "NfSaidC.CodEmpresa And I.NumNf = NfSaidC.NumNf And I.Serie = NfSaidC.Serie) As Total_Geral, "
        "NfSaidC.ValorIssRetido As Iss_Retido, "
        "(Select Sum(I.DescontoVlr) From NfSaidI I Inner Join Produto P On P.CodProd = I.CodProd Where I.CodEmpresa = "
        "NfSaidC.CodEmpresa And I.NumNf = NfSaidC.NumNf And I.Serie = NfSaidC.Serie And P.TipoProd = 'S') As "
        "Desconto_Servico, "
        "(Select Sum(I.DescontoVlr) From NfSaidI I Inner Join Produto P On P.CodProd = I.CodProd Where I.CodEmpresa = "
        "NfSaidC.CodEmpresa And I.NumNf = NfSaidC.NumNf And I.Serie = NfSaidC.Serie And P.TipoProd <> 'S') As "
        "Desconto_Produto "
        "From NfSaidC Inner Join CdOperC On CdOperC.CodOper = NfSaidC.CodOper "
        "Inner Join Cliente On Cliente.CodCliente = NfSaidC.CodCliente "
        "Where NfSaidC.CodEmpresa = :PCodEmpresa And NfSaidC.Dt_Emissao Between :PData1 And :PData2 "
        "And NfSaidC.Cancelado = 'N' And CdOperC.TpOperacao < '5' Order By NfSaidC.NumNf";
    ExecutaRegistrando(a, QStringLiteral("Update GRel_Query Set Query = :PQUERY Where CodQuery = :PCODQUERY"),
                       {QString::fromLatin1(consulta), 6}, Rotina + QStringLiteral("/PAtualizaConsultaRelatorio"),
                       QStringLiteral("Exceção: "));
}

// [8] The two states of a purchase-order check.
void PInsereStatusConferenciaOC(TAtualizaBaseDados& a)
{
    Semente(a, QStringLiteral("STATUSCONFERENCIA"), QStringLiteral("CODIGO"), 1, QStringLiteral("Em Aberto"),
            QStringLiteral("PInsereStatusConferenciaOC"));
    Semente(a, QStringLiteral("STATUSCONFERENCIA"), QStringLiteral("CODIGO"), 2, QStringLiteral("Finalizado"),
            QStringLiteral("PInsereStatusConferenciaOC"));
}

// [7] The prescription header loses the status key of that name.
void PExcluirFKCabReceitaStatus(TAtualizaBaseDados& a)
{
    if (!Existe(a, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = "
                                  "'FK_CABRECECEITA_STATUSRECEITA' and RDB$RELATION_NAME = 'CAB_RECEITAOFTALMOLOGICA'")))
        return;
    ExecutaRegistrando(a, QStringLiteral("Alter Table CAB_RECEITAOFTALMOLOGICA Drop Constraint FK_CABRECECEITA_STATUSRECEITA"),
                       {}, QStringLiteral("PExcluirFKCabReceitaStatus"),
                       QStringLiteral("Erro ao excluir FK_CABRECECEITA_STATUSRECEITA : "));
}

// [9] The "GERA NOTA UNICA" field is printed in the invoice layouts of the
// branches with an NF-e environment.
void PAlterarTabulaNFEmp(TAtualizaBaseDados& a)
{
    const QStringList filiais = Coluna(a, QStringLiteral("select CODEMPRESA from PARANFE where TIPOAMBIENTE is not null"));
    if (filiais.isEmpty() || filiais.first().isEmpty())
        return;
    ExecutaRegistrando(a, QStringLiteral("update TABULANF set SELECIONADO_IMPRESSO = 'S' where upper(NOME) = 'GERA NOTA UNICA' "
                                         "and SELECIONADO_IMPRESSO is distinct from 'S'"),
                       {}, Rotina + QStringLiteral("/PAlterarTabulaNFEmp TAB:TABULANF "), QStringLiteral("Exceção: "));
    for (const QString& filial : filiais)
        ExecutaRegistrando(a, QStringLiteral("update TABULANFEMP set SELECIONADO_IMPRESSO = 'S' where CODEMPRESA = :PEMPRESA and "
                                             "upper(NOME) = 'GERA NOTA UNICA' and SELECIONADO_IMPRESSO is distinct from 'S'"),
                           {filial}, Rotina + QStringLiteral("/PAlterarTabulaNFEmp TAB:TABULANFEMP "),
                           QStringLiteral("Exceção: "));
}

void Corpo(TAtualizaBaseDados& a)
{
    PCorrigeCampoPararec(a);
    Campos(a, QStringLiteral("PARANFE"),
           QStringLiteral("CAMINHOCONSULTANFE VARCHAR250 =\"https://www.nfe.fazenda.gov.br/PORTAL/FormularioDePesquisa.aspx?"
                          "tipoconsulta=resumo\""));
    Campos(a, QStringLiteral("CONTSER"), QStringLiteral("SEQUENCIA INTEIRO =\"0\""));
    PTabelasSped(a);
    Campos(a, QStringLiteral("CADUSUA"), QStringLiteral("TPVENDAAUTORIZADOSORC BLOB50"));
    a.fbIncluiVarCoRel(QStringLiteral("Produto"), QStringLiteral("CODNBM"), QStringLiteral("FRLESTPR"), QStringLiteral("NBM"), 20,
                       QString(), false, QString(), false);
    a.fbIncluiVarCoRel(QStringLiteral("Produto"), QStringLiteral("CODIGONCM"), QStringLiteral("FRLESTPR"), QStringLiteral("NCM"),
                       20, QString(), false, QString(), false);
    Campos(a, QStringLiteral("ACESSOMODULO"),
           QStringLiteral("USUARIO VARCHAR10 NN; SISTEMAC VARCHAR3 NN; TIPOACESSO INTEIRO NN =\"0\""));
    Pk(a, QStringLiteral("PK_ACESSOMODULO"), QStringLiteral("ACESSOMODULO"), QStringLiteral("USUARIO, SISTEMAC"));
    Campos(a, QStringLiteral("NFSAIDC"), QStringLiteral("VLRCREDPISCOFINS NUMERICO"));
    Campos(a, QStringLiteral("PARACAD"),
           QStringLiteral("IMPRIMEETIQUETAVOLUME VARCHAR1; RAVEETIQUETAVENDA VARCHAR100; RAVEETIQUETADEVTRANS VARCHAR100"));
    Campos(a, QStringLiteral("PARAFAT"), QStringLiteral("EXIBE_REF_PROD CHAR1 =\"N\""));
    Campos(a, QStringLiteral("TRANSPNF"), QStringLiteral("UFPLACA VARCHAR2"));
    Campos(a, QStringLiteral("DOCAGRUPADOS"), QStringLiteral("NUMDOCORIG VARCHAR12"));
    PATUALIZAFECHACXAC(a);
    Campos(a, QStringLiteral("PARANFE"), QStringLiteral("IMPCSTCOMOCSOSNDANFE VARCHAR1 =\"N\""));
    PTabelasSped(a);
    // No reset of the ADMIN user's password here: a step that runs at every
    // update would put a password known to everyone back on that user each
    // time, undoing the one the installation chose.
    Campos(a, QStringLiteral("PARATLM"), QStringLiteral("CODOPERPRONTAENTREDEV VARCHAR3"));
    Campos(a, QStringLiteral("PARANF"), QStringLiteral("TIPODOCTONFS VARCHAR2"));
    Campos(a, QStringLiteral("ANALISE_LIBERACAO_CREDITO"),
           QStringLiteral("NUM_LIBERACAO INTEIRO NN; CODEMPRESA VARCHAR2 NN; DATA DATA NN; CODCLIENTE CHAR8 NN; "
                          "USUARIO VARCHAR10 NN; VLR_LIM_ANTERIOR NUMERICO NN; VLR_LIM_NOVO NUMERICO NN; SITUACAO CHAR1 NN; "
                          "OBSERVACAO VARCHAR250 NN; HORA VARCHAR8 NN"));
    Pk(a, QStringLiteral("PK_LIBERACAO"), QStringLiteral("ANALISE_LIBERACAO_CREDITO"), QStringLiteral("NUM_LIBERACAO, CODEMPRESA"));
    Campos(a, QStringLiteral("SOL_PROD_IND_C"),
           QStringLiteral("NUM_SOLICITACAO INTEIRO NN; DATA DATA NN; CODEMPRESA CHAR2 NN; CODVENDEDOR VARCHAR4 NN; "
                          "OBSERVACAO VARCHAR60 NN; COD_CLIENTE CHAR8 NN; NOME_CLIENTE VARCHAR60 NN; TEL_CLIENTE VARCHAR15 NN; "
                          "CEL_CLIENTE VARCHAR20; EMAIL_CLIENTE VARCHAR60; EMAIL_CONTATO VARCHAR60; STATUS CHAR1"));
    Pk(a, QStringLiteral("PK_SOL_PROD_INDC"), QStringLiteral("SOL_PROD_IND_C"), QStringLiteral("NUM_SOLICITACAO, CODEMPRESA"));
    Campos(a, QStringLiteral("SOL_PROD_IND_I"),
           QStringLiteral("NUM_SOLICITACAO INTEIRO NN; CODPROD CHAR6 NN; DESCRICAO VARCHAR50 NN; CODGRADE VARCHAR4 NN; "
                          "QTDE_SOL NUMERICO NN; PRECO_ATUAL NUMERICO NN"));
    Pk(a, QStringLiteral("PK_SOL_PROD_INDI"), QStringLiteral("SOL_PROD_IND_I"), QStringLiteral("NUM_SOLICITACAO, CODPROD, CODGRADE"));
    // The requests take their numbers from this generator.
    if (!a.fbExisteObjeto(QStringLiteral("G_NUM_SOLICITACAO"), QString(), toGenerator))
        a.fbAtualizaGenerator(QStringLiteral("G_NUM_SOLICITACAO"), 0);
    Campos(a, QStringLiteral("PARANF"), QStringLiteral("QUANTIDADETRANSP VARCHAR1 =\"N\""));
    Campos(a, QStringLiteral("PARANFE"), QStringLiteral("IMPCSTCOMOCSOSNDANFE VARCHAR1 =\"N\""));
    PAtualizaGenPDVPorEmpresa(a, QStringLiteral("PAtualizaGenPDVPorEmpresa1504"));
    a.fbIncluiVarCoRel(QStringLiteral("PRODUTO"), QStringLiteral("AComprar"), QStringLiteral("FRLESTMI"),
                       QStringLiteral("A Comprar"), 10, QStringLiteral("###,##0.00"), false, QString(), false);
    Campos(a, QStringLiteral("PARATLM"), QStringLiteral("CLIENTE_BLOQUEADO_ORC CHAR1 =\"I\""));
    Campos(a, QStringLiteral("NFENTRCMAT"), QStringLiteral("SERIE VARCHAR3 =\"1\""));
    PAtualizaConsultaRelatorio(a);
    Campos(a, QStringLiteral("PARANFE"), QStringLiteral("CAMPOLIVRE1 VARCHAR40; CAMPOLIVRE2 VARCHAR40"));
    Campos(a, QStringLiteral("METAVENDEDOR"),
           QStringLiteral("CODIGOCOMISSAO INTEIRO NN ANTERIOR; CODVENDEDOR VARCHAR4 NN ANTERIOR; DATAVALIDADE DATA ANTERIOR; "
                          "PADRAO INTEIRO =\"0\" ANTERIOR"));
    Campos(a, QStringLiteral("METACOMISSAO"),
           QStringLiteral("CODIGOCOMISSAO INTEIRO NN ANTERIOR; CODVENDEDOR VARCHAR4 NN ANTERIOR; CODMETA INTEIRO NN ANTERIOR; "
                          "COMISSAO NUMERICO NN ANTERIOR"));
    Campos(a, QStringLiteral("META"), QStringLiteral("CODMETA INTEIRO NN ANTERIOR; VALORMAX NUMERICO NN ANTERIOR"));
    Pk(a, QStringLiteral("PK_METAVENDEDOR"), QStringLiteral("METAVENDEDOR"), QStringLiteral("CODIGOCOMISSAO, CODVENDEDOR"));
    Pk(a, QStringLiteral("PK_METACOMISSAO"), QStringLiteral("METACOMISSAO"),
       QStringLiteral("CODIGOCOMISSAO, CODVENDEDOR, CODMETA"));
    Pk(a, QStringLiteral("PK_META"), QStringLiteral("META"), QStringLiteral("CODMETA"));
    Campos(a, QStringLiteral("CONFERENCIAOC"),
           QStringLiteral("NUMEROOC VARCHAR6 NN; DT_EMISSAO DATA; DT_ENTREGA DATA; CODFORNEC VARCHAR6; CODCOMPRADOR VARCHAR3; "
                          "CODSTATUSCONF INTEIRO; DT_CONFERENCIA DATA"));
    Campos(a, QStringLiteral("CONFERENCIAOC_ITENS"),
           QStringLiteral("NUMEROOC VARCHAR6 NN; CODPRODUTO VARCHAR6 NN; CODGRADE GRADE NN; QUANTIDADE INTEIRO"));
    Campos(a, QStringLiteral("STATUSCONFERENCIA"), QStringLiteral("CODIGO INTEIRO NN; DESCRICAO VARCHAR20"));
    PInsereStatusConferenciaOC(a);
    Campos(a, QStringLiteral("PARACMP"), QStringLiteral("CONFERENCIAOC INTEIRO =\"0\""));
    Campos(a, QStringLiteral("CADUSUA"), QStringLiteral("APROVACONFERENCIAOC INTEIRO =\"0\""));
    Campos(a, QStringLiteral("PARATLM"), QStringLiteral("VLRTOLPRODOC NUMERICO"));
    Pk(a, QStringLiteral("PK_CONFERENCIAOC"), QStringLiteral("CONFERENCIAOC"), QStringLiteral("NUMEROOC"));
    Pk(a, QStringLiteral("PK_CONFERENCIAOC_ITENS"), QStringLiteral("CONFERENCIAOC_ITENS"),
       QStringLiteral("NUMEROOC, CODPRODUTO, CODGRADE"));
    Pk(a, QStringLiteral("PK_STATUSCONFERENCIA"), QStringLiteral("STATUSCONFERENCIA"), QStringLiteral("CODIGO"));
    // Serial numbers: the key is made again over the six columns (the
    // primitive leaves a key already over them in place). The key columns,
    // the goal tables' columns and the voiding series keep the form they
    // already have: the serial numbers are longer than this layout's 20
    // characters, the goals' default flag is a letter, and the series holds
    // three digits.
    Campos(a, QStringLiteral("CONTSER"),
           QStringLiteral("NUMSERIE VARCHAR20 NN ANTERIOR; CODPROD VARCHAR6 NN ANTERIOR; CODEMPRESA VARCHAR2 NN ANTERIOR; "
                          "TIPOMOV VARCHAR2 NN ANTERIOR; DOCUMENTO CHAR10 NN ANTERIOR; CODIGOAGENTE VARCHAR10 NN ANTERIOR"));
    Pk(a, QStringLiteral("PK_CONTSER"), QStringLiteral("CONTSER"),
       QStringLiteral("NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE"));
    Campos(a, QStringLiteral("PARANFE"), QStringLiteral("IMPDAVDANFE VARCHAR1 =\"N\""));
    Campos(a, QStringLiteral("NFENTRI"), QStringLiteral("ACRESCIMOCUSTO NUMERICO =\"0\""));
    Campos(a, QStringLiteral("PARATLM"), QStringLiteral("IMP_PADRAO_BOL_MANUAL CHAR1 NN =\"L\""));
    Campos(a, QStringLiteral("NFSAIDI"), QStringLiteral("VLRIPINDEST NUMERICO; VLRICMSSTNDEST NUMERICO"));
    PExcluirFKCabReceitaStatus(a);
    {
        QString parcelas;
        for (int n = 7; n <= 12; ++n)
            parcelas += QStringLiteral("VLRPARC%1 NUMERICO =\"0\"; ").arg(n, 2, 10, QLatin1Char('0'));
        for (int n = 7; n <= 12; ++n)
            parcelas += QStringLiteral("TIPODOCTO%1 VARCHAR2; ").arg(n);
        for (int n = 7; n <= 12; ++n)
            parcelas += QStringLiteral("VENCPARC%1 DATA; ").arg(n, 2, 10, QLatin1Char('0'));
        Campos(a, QStringLiteral("NFENTRCMAT"), parcelas);
    }
    Campos(a, QStringLiteral("INUTILIZACAONFE"), QStringLiteral("SERIE VARCHAR2 ANTERIOR"));
    Campos(a, QStringLiteral("CDOPERC"), QStringLiteral("TRANSFENTREFILIAIS INTEIRO =\"0\""));
    PAlterarTabulaNFEmp(a);
    Campos(a, QStringLiteral("PARATLM"),
           QStringLiteral("TIPOPAGAMENTOBONUS VARCHAR30 =\"/01/\"; TIPOPEDIDOBONUS VARCHAR30 =\"/51/\"; "
                          "ANOGERABONUS VARCHAR4 =\"2010\"; ANOEXCLUIBONUS VARCHAR4 =\"2010\"; QUANTPRODBONUS NUMERICO =\"12\"; "
                          "MULTDIVBONUS VARCHAR1 =\"D\"; FATORBONUS NUMERICO =\"36\"; MANTERCREDITOBONUS VARCHAR1 =\"N\"; "
                          "GRUPOSBONUS BLOB50; CLIENTEAV VARCHAR1 =\"N\""));
    Campos(a, QStringLiteral("PARAMSPED"), QStringLiteral("CTACTBINVENTARIO VARCHAR20"));
    Campos(a, QStringLiteral("ENCERRA"), QStringLiteral("CODDAV VARCHAR8"));
    if (!Existe(a, QStringLiteral("select count(*) from TIPODOC where TIPODOCTO = 'NF'")))
        a.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("TIPODOC"), QStringLiteral("TIPODOCTO, DESCTIPO"),
                          QStringLiteral("'NF', 'NOTA FISCAL'"));
    // NF-e numbers run to nine digits: the purchase entry and the tables
    // keyed on its number take them whole.
    for (const char* tabela : {"NFENTRC", "NFENTRI", "NFENTRIICMSST", "NFENTRCCOMPL", "NFEIMPORTADAS"})
        AlargaColuna(a, QString::fromLatin1(tabela), QStringLiteral("NUMERONF"), QStringLiteral("VARCHAR9"));
    // The product's last three entries keep their invoice numbers.
    for (const char* coluna : {"NOTA_ULT_ENT1", "NOTA_ULT_ENT2", "NOTA_ULT_ENT3"})
        AlargaColuna(a, QStringLiteral("PRODUTO"), QString::fromLatin1(coluna), QStringLiteral("VARCHAR9"));
    // The Simples Nacional operation code of an imported item.
    Campos(a, QStringLiteral("NFENTRI"), QStringLiteral("CODCSOSN VARCHAR4"));
    // A quote taken into a sale may be keyed by hand and checked at the end.
    Campos(a, QStringLiteral("PARAFAT"), QStringLiteral("GRIDMANUALIMPORC VARCHAR1"));
    // The check of a saved sale's stock is a setting of the invoicing: a
    // value kept until now with the telemarketing settings comes along when
    // the column is made.
    const bool checagemNova = !a.fbExisteObjeto(QStringLiteral("CHECAGRVESTPDV"), QStringLiteral("PARAFAT"), toCampo);
    Campos(a, QStringLiteral("PARAFAT"), QStringLiteral("CHECAGRVESTPDV VARCHAR1"));
    if (checagemNova && a.fbExisteObjeto(QStringLiteral("CHECAGRVESTPDV"), QStringLiteral("PARATLM"), toCampo))
        ExecutaRegistrando(a,
                           QStringLiteral("update PARAFAT set CHECAGRVESTPDV = (select first 1 CHECAGRVESTPDV from PARATLM)"),
                           {}, QStringLiteral("Script 15.04"), QStringLiteral("PARAFAT.CHECAGRVESTPDV: "));
    // The NF-e 2.00 addresses and schema files, every run.
    PAlteraParaNfeWSv200(a);
    PAlteraParaNFeXSDv200(a);
    // Routines and indexes that changed after their steps were recorded in
    // most databases: the stock ledger's routines, the accounting balances'
    // index by account and month, and the received invoices' index in the
    // order of the books (entry date, supplier, number), which the Sintegra
    // run walks instead of sorting the month (indexes only when missing).
    PRotinasRazaoEstoque(a);
    if (a.fbExisteObjeto(QString(), QStringLiteral("SALDOSCB"), toTabela))
        IndiceSeFaltar(a, QStringLiteral("SALDOSCB2"), QStringLiteral("SALDOSCB"),
                       QStringLiteral("CODEMPRESA, CONTAANAL, ANOMES"));
    if (a.fbExisteObjeto(QString(), QStringLiteral("NFENTRC"), toTabela))
        IndiceSeFaltar(a, QStringLiteral("NFENTRC_ENTRADANOTA"), QStringLiteral("NFENTRC"),
                       QStringLiteral("CODEMPRESA, DT_ENTRADA, CODFORNEC, NUMERONF"));
    // A customer's orders from the newest back: the customer selection's
    // last sale reads one or two orders a customer.
    if (a.fbExisteObjeto(QString(), QStringLiteral("PEDIDOC"), toTabela))
        IndiceDescendenteSeFaltar(a, QStringLiteral("PEDIDOC_CLIENTE_DATA"), QStringLiteral("PEDIDOC"),
                                  QStringLiteral("CODCLIENTE, DATAPEDIDO"), QStringLiteral("PassoBanco1504"));
    // A document's delivery in any branch: the slip printed with the items
    // of another branch looks it up by document and type alone.
    if (a.fbExisteObjeto(QString(), QStringLiteral("ENTREGAC"), toTabela))
        IndiceSeFaltar(a, QStringLiteral("ENTREGAC_DOCUMENTO_TIPO"), QStringLiteral("ENTREGAC"),
                       QStringLiteral("DOCUMENTO, TIPO"));
    // The grouped liquidations of receivables: the day totals read each
    // header by branch and order, and the cash closing by branch and day.
    Campos(a, QStringLiteral("LIQRECEBERCHEQUEPRECABEC"),
           QStringLiteral("CODEMPRESA VARCHAR2; ORDEMLIQRECEBER INTEIRO; DT_MOVIMENTO DATA; VALORDINHEIRO NUMERICO; "
                          "VALORCONVENIO NUMERICO; VALORCHEQUE NUMERICO; VALORCREDGERADO NUMERICO; "
                          "VALORCREDAPROVT NUMERICO"));
    IndiceSeFaltar(a, QStringLiteral("LIQRECEBERCHEQUEPRECABEC_ORDEM"), QStringLiteral("LIQRECEBERCHEQUEPRECABEC"),
                   QStringLiteral("CODEMPRESA, ORDEMLIQRECEBER"));
    IndiceSeFaltar(a, QStringLiteral("LIQRECEBERCHEQUEPRECABEC_DATA"), QStringLiteral("LIQRECEBERCHEQUEPRECABEC"),
                   QStringLiteral("CODEMPRESA, DT_MOVIMENTO"));
    // A quote's financing (instalment count, first due date and value), its
    // second term's instalment and the order it was exported to, shown by
    // the customer history's quote grid.
    Campos(a, QStringLiteral("ORCCABE"),
           QStringLiteral("NUMPARC INTEIRONULL; VENC1PARC DATA; VLRPARC NUMERICO; VLRPARC01_2 NUMERICO; "
                          "VENCPARC01_2 DATA; TIPOPEDIDOEXP VARCHAR2; CODPEDIDOEXP VARCHAR8"));
    // Whether a purchase entry writes its entry date on the payables it makes.
    Campos(a, QStringLiteral("PARAPAG"), QStringLiteral("PEDDTENTRADA VARCHAR1 =\"N\""));
    // The turns of the sales that wait for a branch's NPDV row.
    Campos(a, QStringLiteral("NPDVFILA"), QStringLiteral("CODEMPRESA VARCHAR2 NN; VEZ INTEIRO NN"));
    Pk(a, QStringLiteral("PK_NPDVFILA"), QStringLiteral("NPDVFILA"), QStringLiteral("CODEMPRESA, VEZ"));
    if (!a.fbExisteObjeto(QStringLiteral("G_NPDVFILA"), QString(), toGenerator))
        a.fbAtualizaGenerator(QStringLiteral("G_NPDVFILA"), 0);
    PassosPosto(a);
}

} // namespace

void PassoBanco1504(TAtualizaBaseDados& a)
{
    // A failure no routine handles ends the step at that call.
    try {
        Corpo(a);
    } catch (const std::exception& e) {
        a.fbRegistraErro(QStringLiteral("Script 15.04"), QStringLiteral("Exceção: ") + QString::fromUtf8(e.what()));
    }
}
