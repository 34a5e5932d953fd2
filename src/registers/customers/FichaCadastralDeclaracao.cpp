/*
 * Declares the registration sheet's layout as static tables: groups placed on pages, blocks of
 * fields placed in a group's grid, and coded list columns placed under a group's column. The
 * accessors hand these tables out as spans in declaration order. FValorCampo turns an edit's text
 * into the value written to the column, and FTextoCampo turns a stored value back into text, both
 * by field type. TEtapas converts between a step number and the tab indices of the sheet and its
 * two inner tab sets.
 */
#include "registers/customers/FichaCadastralDeclaracao.h"

#include "core/FuncoesTexto.h"

#include <QDate>

namespace ficha {

namespace {

using T = TTipoCampo;
using P = TPaginaFicha;

// The first three fields have no column, so the table neither loads nor stores them; only the
// birth date does.
const TDeclCampoFicha kPessoaisCli[] = {
    {"CodCliente", "Cliente", 8, nullptr, T::Texto},
    {"NomeCli", "Nome", 60, nullptr, T::Maiusculo},
    {"CGCCPFCLI", "CPF/CNPJ", 18, nullptr, T::Texto},
    {"Dt_Nascimento", "Data de Nasc", 10, "DATANASCIMENTOCLI", T::Data},
};

const TDeclCampoFicha kDocumentoCli[] = {
    {"RgCli", "RG", 18, "RGCLI", T::Maiusculo},
    {"ORGAOEMISSORCLI", "Órgão Emissor", 8, "ORGAOEMISSORCLI", T::Maiusculo},
    {"UFCLI", "UF", 2, "UFCLI", T::Maiusculo},
    {"DtExpDocCli", "Data de Expedição", 10, "DTEXPDOCCLI", T::Data},
};

const TDeclCampoFicha kFiliacaoCli[] = {
    {"NOMEMAECLI", "Nome da Mãe", 60, "NOMEMAECLI", T::Maiusculo},
    {"Naturalidade", "Naturalidade", 30, "NATURALIDADE", T::Maiusculo},
    {"NOMEPAICLI", "Nome do Pai", 60, "NOMEPAICLI", T::Maiusculo},
};

// CEPRESCLI is Texto, so its trimmed text is stored as typed, whereas Digitos fields such as
// CEPEMP keep only their digits.
const TDeclCampoFicha kResidenciaCli[] = {
    {"ENDERECORESCLI", "Endereço:", 59, "ENDERECORESCLI", T::Maiusculo},
    {"BAIRRORESCLI", "Bairro:", 30, "BAIRRORESCLI", T::Maiusculo},
    {"UFRESCLI", "Estado", 2, "UFRESCLI", T::Maiusculo},
    {"CODCIDADERESCLI", "Cidade", 5, "CODCIDADERESCLI", T::Texto},
    {"CEPRESCLI", "Cep:", 8, "CEPRESCLI", T::Texto},
    {"ANORESCLI", "Tempo de resid Anos", 3, "ANORESCLI", T::Inteiro},
    {"MESRESCLI", "Meses", 2, "MESRESCLI", T::Inteiro},
    {"TELEFONECLI", "Telefone", 10, "TELEFONECLI", T::Digitos},
    {"CELULARCLI", "Celular", 10, "CELULARCLI", T::Digitos},
    {"EMAILCLI", "E-Mail", 60, "EMAILCLI", T::Texto},
};

// DataAdmissao is MesAno with room for "MM/yyyy": "03/2015" is stored as "032015" and shown again
// as "03/2015". RENDACLI is Valor, so "1.234,56" is stored as 1234.56.
const TDeclCampoFicha kEmpregoCli[] = {
    {"NOMEEMP", "Empresa", 60, "NOMEEMP", T::Maiusculo},
    {"CNPJEMP", "CNPJ", 18, "CNPJEMP", T::Digitos},
    {"ENDERECOEMP", "Endereço", 60, "ENDERECOEMP", T::Maiusculo},
    {"BAIRROEMP", "Bairro", 30, "BAIRROEMP", T::Maiusculo},
    {"CEPEMP", "Cep", 8, "CEPEMP", T::Digitos},
    {"UFEMP", "Estado", 2, "UFEMP", T::Maiusculo},
    {"CodCidadeEmp", "Cidade", 5, "CODCIDADEEMP", T::Texto},
    {"TELEFONEEMP", "Telefone", 10, "TELEFONEEMP", T::Digitos},
    {"RAMALEMP", "Ramal", 5, "RAMALEMP", T::Digitos},
    {"DataAdmissao", "Admissão", 7, "DATAADMISSAOCLI", T::MesAno},
    {"CARGOFUNCAOCLI", "Cargo/Função", 40, "CARGOFUNCAOCLI", T::Maiusculo},
    {"RENDACLI", "Renda (9999,99)", 15, "RENDACLI", T::Valor},
    {"OUTRASRENDASCLI", "Outras Rendas", 15, "OUTRASRENDASCLI", T::Valor},
};

const TDeclCampoFicha kReferencias[] = {
    {"NOMEREF1", "Referência 1", 60, "NOMEREF1", T::Maiusculo},
    {"TELEFONEREF1", "Telefone", 10, "TELEFONEREF1", T::Digitos},
    {"NOMEREF2", "Referência 2", 60, "NOMEREF2", T::Maiusculo},
    {"TELEFONEREF2", "Telefone", 10, "TELEFONEREF2", T::Digitos},
};

const TDeclCampoFicha kReferenciasComerciais[] = {
    {"RefComercial1", "Ref. Comercial 1", 80, "REFCOMERCIAL1", T::Maiusculo},
    {"RefComercial2", "Ref. Comercial 2", 80, "REFCOMERCIAL2", T::Maiusculo},
    {"RefComercial3", "Ref. Comercial 3", 80, "REFCOMERCIAL3", T::Maiusculo},
};

// TEMPOCONTACLI is one of the month/year columns FChecaDatas validates on save.
const TDeclCampoFicha kBancoCliente[] = {
    {"NUMBANCOCLI", "Banco", 10, "NUMBANCOCLI", T::Texto},
    {"NOMEBANCOCLI", "Nome do Banco", 40, "NOMEBANCOCLI", T::Maiusculo},
    {"CODAGENCIACLI", "Agência", 10, "CODAGENCIACLI", T::Texto},
    {"CONTACLI", "Conta", 10, "CONTACLI", T::Texto},
    {"TIPOCONTACLI", "Tipo de Conta", 1, "TIPOCONTACLI", T::Maiusculo},
    {"TempoContaCli", "Cliente desde", 7, "TEMPOCONTACLI", T::MesAno},
    {"TELAGENCIACLI", "Telefone da Agência", 10, "TELAGENCIACLI", T::Digitos},
};

// NOMECON and CPFCON form the name/document pair checked by FChecaDocumento, and both dates here
// are validated by FChecaDatas.
const TDeclCampoFicha kConjuge[] = {
    {"NOMECON", "Nome", 60, "NOMECON", T::Maiusculo},
    {"CPFCON", "CPF", 14, "CPFCON", T::Digitos},
    {"DataNascimentoCon", "Data de Nasc", 10, "DATANASCIMENTOCON", T::Data},
    {"RGCON", "RG", 18, "RGCON", T::Maiusculo},
    {"ORGAOEMISSORCON", "Órgão Emissor", 8, "ORGAOEMISSORCON", T::Maiusculo},
    {"UFCON", "UF", 2, "UFCON", T::Maiusculo},
    {"DtExpRgCon", "Data de Expedição", 10, "DTEXPRGCON", T::Data},
};

const TDeclCampoFicha kEmpregoConjuge[] = {
    {"NOMEEMPCON", "Empresa", 60, "NOMEEMPCON", T::Maiusculo},
    {"CNPJEMPCON", "CNPJ", 18, "CNPJEMPCON", T::Digitos},
    {"CARGOFUNCAOCON", "Cargo/Função", 40, "CARGOFUNCAOCON", T::Maiusculo},
    {"RENDACON", "Renda", 15, "RENDACON", T::Valor},
    {"TELEFONECON", "Telefone", 10, "TELEFONECON", T::Digitos},
    {"RAMALCON", "Ramal", 5, "RAMALCON", T::Digitos},
};

// The devedor's two date columns are among those FChecaDatas validates.
const TDeclCampoFicha kDevedor[] = {
    {"NOMEDEV", "Devedor Solidário", 60, "NOMEDEV", T::Maiusculo},
    {"CPFDEV", "CPF", 14, "CPFDEV", T::Digitos},
    {"DataNascDev", "Data de Nasc", 10, "DATANASCIMENTODEV", T::Data},
    {"DOCUMENTODEV", "Documento", 18, "DOCUMENTODEV", T::Digitos},
    {"ORGAOEMISSORDEV", "Órgão Emissor", 8, "ORGAOEMISSORDEV", T::Maiusculo},
    {"UFDEV", "UF", 2, "UFDEV", T::Maiusculo},
    {"DtExpDocDev", "Data de Expedição", 10, "DTEXPDOCDEV", T::Data},
    {"NOMEMAEDEV", "Nome da Mãe", 60, "NOMEMAEDEV", T::Maiusculo},
};

const TDeclCampoFicha kResidenciaDevedor[] = {
    {"ENDERECORESDEV", "Endereço", 60, "ENDERECORESDEV", T::Maiusculo},
    {"BAIRRORESDEV", "Bairro", 30, "BAIRRORESDEV", T::Maiusculo},
    {"CEPRESDEV", "Cep", 8, "CEPRESDEV", T::Digitos},
    {"UFRESDEV", "Estado", 2, "UFRESDEV", T::Maiusculo},
    {"CODCIDADEDEV", "Cidade", 5, "CODCIDADEDEV", T::Texto},
    {"ANORESDEV", "Tempo de resid Anos", 3, "ANORESDEV", T::Inteiro},
    {"MESRESDEV", "Meses", 2, "MESRESDEV", T::Inteiro},
    {"TELEFONERESDEV", "Telefone", 10, "TELEFONERESDEV", T::Digitos},
    {"CELULARDEV", "Celular", 10, "CELULARDEV", T::Digitos},
};

// These edit names differ from their columns (e.g. "numerocartao" writes NOCARTAO), so lookups
// must use the column, not the object name.
const TDeclCampoFicha kAposentadoria[] = {
    {"NumeroBeneficio", "Numero Beneficio", 20, "NOBENEFICIO", T::Digitos},
    {"bancobeneficio", "Banco Beneficio", 20, "BANCOBENEFICIO", T::Maiusculo},
    {"numerocartao", "Numero Cartao", 20, "NOCARTAO", T::Digitos},
};

// TEMPOCONTADEV, like TEMPOCONTACLI, is checked as month/year on save.
const TDeclCampoFicha kBancoDevedor[] = {
    {"NUMBANCODEV", "Banco", 10, "NUMBANCODEV", T::Texto},
    {"NOMEBANCODEV", "Nome do Banco", 40, "NOMEBANCODEV", T::Texto},
    {"CODAGENCIADEV", "Agência", 10, "CODAGENCIADEV", T::Digitos},
    {"CONTADEV", "Conta", 10, "CONTADEV", T::Digitos},
    {"TIPOCONTADEV", "Tipo de Conta", 1, "TIPOCONTADEV", T::Maiusculo},
    {"TempoContaDev", "Cliente desde", 7, "TEMPOCONTADEV", T::MesAno},
    {"TELAGENCIADEV", "Telefone da Agência", 10, "TELAGENCIADEV", T::Texto},
};

using G = TGrupoFicha;

// The groups of each page: those of "Cliente" are the personal data across
// the top and the home and the employer below side by side; the others
// stand side by side.
const TDeclGrupoFicha kGrupos[] = {
    {P::Cliente, "Dados Pessoais - Cliente", 0, 0, 2},
    {P::Cliente, "Dados Residenciais - Cliente", 1, 0, 1},
    {P::Cliente, "Dados Profissionais", 1, 1, 1},
    {P::Referencias, "Referência pessoal - Cliente", 0, 0, 1},
    {P::Referencias, "Referência bancária - Cliente", 0, 1, 1},
    {P::Referencias, "Referência comercial", 1, 0, 2},
    {P::Conjuge, "Dados Pessoais - Cônjuge", 0, 0, 1},
    {P::Conjuge, "Dados Profissionais - Cônjuge", 0, 1, 1},
    {P::Devedor, "Dados Pessoais", 0, 0, 1},
    {P::Devedor, "Dados Residenciais", 0, 1, 1},
    {P::Devedor, "Aposentadoria", 1, 0, 2},
    {P::BancoDevedor, "Referência Bancária", 0, 0, 1},
};

// The customer code's column of the personal data leaves a column free
// beside it for the code box that sits there while an operation asks for
// a code.
const TBlocoFicha kBlocos[] = {
    {G::PessoaisCli, 0, 0, kPessoaisCli},
    {G::PessoaisCli, 0, 3, kDocumentoCli},
    {G::PessoaisCli, 0, 6, kFiliacaoCli},
    {G::ResidenciaisCli, 0, 0, kResidenciaCli},
    {G::ProfissionaisCli, 0, 0, kEmpregoCli},
    {G::ReferenciaPessoal, 0, 0, kReferencias},
    {G::ReferenciaBancaria, 0, 0, kBancoCliente},
    {G::ReferenciaComercial, 0, 0, kReferenciasComerciais},
    {G::PessoaisCon, 0, 0, kConjuge},
    {G::ProfissionaisCon, 0, 0, kEmpregoConjuge},
    {G::PessoaisDev, 0, 0, kDevedor},
    {G::ResidenciaisDev, 0, 0, kResidenciaDevedor},
    {G::Aposentadoria, 0, 0, kAposentadoria},
    {G::BancoDev, 0, 0, kBancoDevedor},
};

// Codes pair with items by position after both are split on "|": in "Própria|Alugada" with "P|A",
// choosing "Alugada" stores "A". A column of 3 in PessoaisCli places the list under the block that
// starts at column 3.
const TDeclOpcaoFicha kOpcoes[] = {
    {G::PessoaisCli, 3, "DOCUMENTOCLI", "Tipo Doc", "DOCUMENTOCLI",
     "(H) CARTEIRA DE HABILITAÇÃO|(I ) CARTEIRA DE IDENTIDADE|(C) CARTEIRA PROFISSIONAL|(P) PASSAPORTE|"
     "(R) REGISTRO CONSELHO CLASSE|(E) REGISTRO DE ESTRANGEIRO",
     "1|2|3|4|5|6"},
    {G::PessoaisCli, 3, "EstadoCivilCli", "Estado civil", "ESTADOCIVILCLI",
     "(S) SOLTEIRO|(C) CASADO|(V) VIÚVO|(D) DISQUITADO|(O) OUTROS", "S|C|V|D|O"},
    {G::ResidenciaisCli, 0, "TipoResCli", "Tipo de Residência", "TIPORESIDENCIARESCLI", "Própria|Alugada", "P|A"},
    {G::ResidenciaisCli, 0, "TIPOTELCLI", "Tipo de telefone", "TIPOTELCLI", "Comercial|Residencial|Recado", "1|2|3"},
    {G::ProfissionaisCli, 0, "TIPOSERVICOCLI", "Serviço", "TIPOSERVICOCLI", "Pública|Privada", "P|R"},
    {G::ProfissionaisCon, 0, "TipoServicoCon", "Serviço", "TIPOSERVICOCON", "Publica|Privada", "P|R"},
    {G::PessoaisDev, 0, "TIPODOCUMENTODEV", "Tipo Doc", "TIPODOCUMENTODEV",
     "Cart. de identidade|Reg.de estrangeiro|Passaporte|Cart. profissional|Cart.de habilitação|Regi.conselho classe",
     "1|2|3|4|5|6"},
    {G::PessoaisDev, 0, "EstadoCivilDev", "Estado civil", "ESTADOCIVILDEV", "Solteiro|Casado|Viúvo|Desquitado|Outros",
     "S|C|V|D|O"},
    {G::ResidenciaisDev, 0, "TipoResDev", "Tipo de Residência", "TIPORESIDENCIARESDEV", "Própria|Alugada", "P|A"},
    {G::ResidenciaisDev, 0, "TIPOTELRESDEV", "Tipo de telefone", "TIPOTELRESDEV", "Comercial|Residencial|Recado", "P|A|"},
};

// Text is trimmed before strict dd/MM/yyyy parsing; any other shape yields an invalid QDate.
QDate DataDaFicha(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Decoding as UTF-8 keeps accented items such as "Própria" intact. An empty string would yield one
// empty item.
QStringList TDeclOpcaoFicha::Itens() const
{
    return QString::fromUtf8(itens).split(QLatin1Char('|'));
}

QStringList TDeclOpcaoFicha::Codigos() const
{
    return QString::fromUtf8(codigos).split(QLatin1Char('|'));
}

// Each span views a static array, so it stays valid for the life of the program.
std::span<const TDeclGrupoFicha> FGruposFicha()
{
    return kGrupos;
}

std::span<const TBlocoFicha> FBlocosFicha()
{
    return kBlocos;
}

std::span<const TDeclOpcaoFicha> FOpcoesFicha()
{
    return kOpcoes;
}

QVariant FValorCampo(TTipoCampo tipo, const QString& textoDigitado)
{
    // Text that is blank after trimming is stored as null for every type.
    const QString texto = textoDigitado.trimmed();
    if (texto.isEmpty())
        return QVariant();
    switch (tipo) {
    case TTipoCampo::Digitos:
    case TTipoCampo::MesAno: {
        // Only digits are kept: "(11) 4321-0000" becomes "1143210000", and text with no digits
        // becomes null.
        const QString d = FSoNumeros(texto);
        return d.isEmpty() ? QVariant() : QVariant(d);
    }
    case TTipoCampo::Inteiro: {
        bool ok = false;
        // A partly numeric text such as "12a" fails toInt and is stored as null.
        const int n = texto.toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case TTipoCampo::Valor: {
        // Dots are dropped as thousands separators before the comma becomes the decimal point:
        // "1.234,56" → "1234,56" → "1234.56" → 1234.56.
        QString t = texto;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case TTipoCampo::Data: {
        const QDate d = DataDaFicha(texto);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TTipoCampo::Minusculo:
        return texto.toLower();
    // Texto and Maiusculo both come here and are returned trimmed, with their case unchanged.
    default:
        return texto;
    }
}

QString FTextoCampo(TTipoCampo tipo, const QVariant& valor)
{
    // A null value shows as empty text, matching what FValorCampo stores for blank input.
    if (valor.isNull())
        return QString();
    switch (tipo) {
    case TTipoCampo::Data:
        return valor.toDate().isValid() ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case TTipoCampo::Valor:
        // Two decimals with no thousands separator: 1234.5 shows as "1234,50", which FValorCampo
        // reads back as 1234.5.
        return QString::number(valor.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    case TTipoCampo::MesAno: {
        const QString t = valor.toString().trimmed();
        // Only a six-character value gets the slash: "032015" → "03/2015"; any other length is
        // shown as stored.
        return t.size() == 6 ? t.left(2) + QLatin1Char('/') + t.mid(2) : t;
    }
    default:
        return valor.toString().trimmed();
    }
}

int TEtapas::Etapa(const TAbas& abas)
{
    // Step numbering: sheet tab 0 is step 0; tab 1 with inner tab 0 or 1 is step 1 or 2; tab 2
    // with inner tab 0 or 1 is step 3 or 4; any other tab is Ultima (5).
    switch (abas.ficha) {
    case 0:
        return 0;
    case 1:
        return 1 + abas.referencias;
    case 2:
        return 3 + abas.devedor;
    default:
        return Ultima;
    }
}

TEtapas::TAbas TEtapas::Abas(int etapa)
{
    // Out-of-range steps are clamped first: 7 becomes 5 and -2 becomes 0. Each step then maps back
    // to the tabs Etapa reads, e.g. 4 → {2, -1, 1} and 5 → {3, -1, -1}.
    etapa = qBound(int(Primeira), etapa, int(Ultima));
    return {etapa == 0 ? 0 : etapa <= 2 ? 1 : etapa <= 4 ? 2 : 3, etapa == 1 || etapa == 2 ? etapa - 1 : -1,
            etapa == 3 || etapa == 4 ? etapa - 3 : -1};
}

} // namespace ficha
