/*
 * Checks and prepares what a Sintegra file run needs, then writes the file. Small helpers return a
 * user-facing message for a blank or short phone, CEP or address number, or for a branch row with
 * a required column blank, and read the branch's contact data from the data module. FEcfSemSerie
 * counts period sales whose fiscal printer has no serial. PGravaArquivoConferido builds the whole
 * file in memory and has the validator check it, naming each faulty document from the staged
 * record 50 and 70 rows. Only a file that passes is committed to disk.
 */
#include "fiscal/sintegra/PreparoSintegra.h"

#include "core/FuncoesTexto.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"
#include "fiscal/sintegra/ValidadorSintegra.h"

#include <QBuffer>
#include <QHash>
#include <QSaveFile>
#include <utility>

using namespace Sintegra;

namespace PreparoSintegra {

// Returns an empty string when the phone is acceptable, else a message naming the field by nome.
// Only digits count, so "(11) 2345-6789" has 10 digits and passes, while "2345-6789" has 8 and is
// reported incomplete.
QString FProblemaTelefone(const QString& texto, const QString& nome)
{
    const QString d = FSoNumeros(texto);
    if (d.isEmpty())
        return QStringLiteral("O ") + nome + QStringLiteral(" não pode ficar em branco!");
    if (d.size() < 10)
        return QStringLiteral("O número do ") + nome + QStringLiteral(" não está completo!");
    return QString();
}

// Same rule as the phone check with 8 digits: "01310-100" has 8 digits and passes.
QString FProblemaCep(const QString& texto)
{
    const QString d = FSoNumeros(texto);
    if (d.isEmpty())
        return QStringLiteral("O CEP não pode ficar em branco!");
    if (d.size() < 8)
        return QStringLiteral("O CEP não está completo!");
    return QString();
}

QString FProblemaNumero(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("O número do endereço está em branco!") : QString();
}

// Makes the address number 5 characters long. Text that trims to an integer is zero-padded on the
// left, so "12" becomes "00012". Other text, such as "S/N", goes to FCompletaDireita with spaces.
QString FNumeroEndereco(const QString& texto)
{
    bool inteiro = false;
    texto.trimmed().toLongLong(&inteiro);
    return inteiro ? ZeroEsquerda(texto.trimmed(), 5) : FCompletaDireita(texto, 5, QLatin1Char(' '));
}

// Returns the first problem found in the branch row, or an empty string. With no branch row every
// column reads empty, so CGC, the first column checked, is reported blank.
QString FProblemaFilial(TDMSintegra& dm)
{
    dm.PAbreFilial();
    const auto campo = [&dm](const char* nome) {
        return dm.Filiais->IsEmpty() ? QString() : dm.Filiais->FieldByName(QLatin1String(nome)).AsString();
    };
    const QString nomeEmpresa = campo("NOMEEMPRESA");
    const std::pair<const char*, QString> colunas[] = {
        {"CGC", QStringLiteral("CGC")},           {"INSCEST", QStringLiteral("Inscrição Estadual")},
        {"RAZAOSOCIAL", QStringLiteral("Razão Social")}, {"CIDADE", QStringLiteral("Cidade")},
        {"ESTADO", QStringLiteral("Estado")},     {"ENDERECO", QStringLiteral("Endereço")}};
    // Columns are checked in the array's order, and only the first blank one is reported.
    for (const auto& [coluna, legenda] : colunas)
        if (campo(coluna).trimmed().isEmpty())
            return QStringLiteral("O campo ") + legenda + QStringLiteral(" da tabela Filiais, está em branco.\r") +
                   QStringLiteral("Para continuar a operação é necessário informar um(a) ") + legenda +
                   QStringLiteral(" para empresa ") + nomeEmpresa + QStringLiteral(" .");
    // Records 10 and 90 take the branch's CNPJ as digits: a CGC that is
    // neither a CNPJ nor a CPF would make a file the tax office refuses.
    const QString cgc = campo("CGC").trimmed();
    if (FCnpjFilialSintegra(cgc).isEmpty())
        return QStringLiteral("O campo CGC da tabela Filiais, \"") + cgc +
               QStringLiteral("\", não é um CNPJ (14 dígitos) nem um CPF (11 dígitos).\r") +
               QStringLiteral("Para continuar a operação é necessário informar um(a) CGC para empresa ") + nomeEmpresa +
               QStringLiteral(" .");
    return QString();
}

// When the branch table is empty, achou stays false and the other fields keep their defaults. The
// address number is up to 5 characters after the first comma of ENDERECO, so "Rua A, 123" gives "
// 123" with its leading space. Without a comma, temNumero is false.
TContatoFilial FContatoFilial(TDMSintegra& dm)
{
    TContatoFilial r;
    dm.PAbreFilial();
    if (dm.Filiais->IsEmpty())
        return r;
    r.achou = true;
    r.telefone = ZeroEsquerda(FSoNumeros(dm.Filiais->FieldByName(QStringLiteral("TELEFONE")).AsString()), 10);
    r.cep = FSoNumeros(dm.Filiais->FieldByName(QStringLiteral("CEP")).AsString());
    const QString endereco = dm.Filiais->FieldByName(QStringLiteral("ENDERECO")).AsString();
    const int virgula = int(endereco.indexOf(QLatin1Char(',')));
    r.temNumero = virgula >= 0;
    if (r.temNumero)
        r.numero = endereco.mid(virgula + 1).left(5);
    return r;
}

const QString MsgEcfSemSerie =
    QStringLiteral("Atenção: O número de série da impressora (na tabela PdvFisc) está em branco ou nulo.\r"
                   "Não é possível gerar sintegra nestas condições.\r\r"
                   "DICA:* Nas configurações do ECF, capture a série da impressora novamente e salve.\r"
                   "Caso esta situação persista, entre em contato com o suporte da KIV informática.");

// Returns true when at least one sale item in the period belongs to a printer whose PDVFISC row
// has a blank serial. The company filter is used only when PDVFISC has CODEMPRESA. The
// cancellation filters are used only when ENCERRA also has CANCELADO.
bool FEcfSemSerie(TDMSintegra& dm, const QDate& inicio, const QDate& fim, const QString& codEmpresa)
{
    TConexao* c = dm.ZeZidivud();
    const bool porEmpresa = FCampoExiste(c, QStringLiteral("PDVFISC"), QStringLiteral("CODEMPRESA"));
    const bool temCancelado = porEmpresa && FCampoExiste(c, QStringLiteral("ENCERRA"), QStringLiteral("CANCELADO"));
    QString sql = QStringLiteral(
        "SELECT COUNT(*) AS TOTAL FROM VENDPDV V JOIN ENCERRA E ON E.CODEMPRESA = V.CODEMPRESA AND E.PDV = V.PDV "
        "AND E.CUPOM = V.CUPOM ");
    if (temCancelado)
        sql += QStringLiteral("AND COALESCE(E.CANCELADO, 'N') <> 'S' ");
    // The printer is matched by characters 2 to 4 of the sale's MAQUINA.
    sql += QStringLiteral("JOIN PDVFISC F ON SUBSTRING(V.MAQUINA FROM 2 FOR 3) = F.MAQUINA ");
    if (porEmpresa)
        sql += QStringLiteral("AND F.CODEMPRESA = E.CODEMPRESA ");
    sql += QStringLiteral("JOIN PRODUTO P ON P.CODPROD = V.CODPROD "
                          "WHERE E.DT_MOVIMENTO BETWEEN :PDataIni AND :PDataFim ");
    // The values follow the order of the placeholders, so the company code is appended only
    // together with its placeholder.
    QVariantList valores{DataParam(inicio), DataParam(fim)};
    if (porEmpresa) {
        sql += QStringLiteral("AND E.CODEMPRESA = :PCodEmpresa ");
        valores << codEmpresa;
    }
    if (temCancelado)
        sql += QStringLiteral("AND COALESCE(V.CANCELADO, 'N') <> 'S' ");
    // TRIM and COALESCE make null, empty and all-space serials count alike.
    sql += QStringLiteral("AND COALESCE(TRIM(F.NUMSERIE), '') = ''");
    auto q = Abre(c, sql, valores);
    return q->FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0;
}

// Lists at most 40 problems, separated by carriage returns. With 55 problems the text shows the
// first 40 and ends with "... e mais 15 problema(s).".
QString FTextoProblemasArquivo(const QStringList& problemas)
{
    constexpr int Maximo = 40;
    QString texto = QStringLiteral("O arquivo gerado não passou na verificação do leiaute e não foi gravado:\r") +
                    problemas.mid(0, Maximo).join(QLatin1Char('\r'));
    if (problemas.size() > Maximo)
        texto += QStringLiteral("\r... e mais %1 problema(s).").arg(problemas.size() - Maximo);
    return texto;
}

namespace {

// The participant and the date of the documents the run staged, by CNPJ,
// series and number as the file shows them: read from the staged rows only
// when a file is refused.
class TNomesDocumentos
{
public:
    explicit TNomesDocumentos(TDMSintegra& dm) : m_dm(dm) {}

    // Reads the staged rows only on the first call, so a file that passes never pays for the
    // lookup.
    QString Nome(const TDocumentoSintegra& d)
    {
        if (!m_lido)
            Le();
        // Record 70 documents are looked up among the conhecimentos; every other record, including
        // 50 and 54, among the notas.
        const bool conhecimento = d.registro == QLatin1String("70");
        const TParte parte = (conhecimento ? m_conhecimentos : m_notas).value(Chave(d.cnpj, d.serie, d.numero));
        // A record 54 carries no date: its invoice's record 50 gives it.
        const QString data = !d.data.isEmpty() ? d.data : parte.data;
        QString r = (conhecimento ? QStringLiteral("conhecimento ") : QStringLiteral("nota ")) + d.numero +
                    (d.serie.isEmpty() ? QStringLiteral(", sem série") : QStringLiteral(", série ") + d.serie);
        // A date that is not a valid yyyyMMdd value, including an empty one, is left out of the
        // name.
        const QDate dia = QDate::fromString(data, QStringLiteral("yyyyMMdd"));
        if (dia.isValid())
            r += QStringLiteral(", de ") + dia.toString(QStringLiteral("dd/MM/yyyy"));
        if (!parte.nome.isEmpty())
            r += QStringLiteral(", ") + parte.nome;
        return r + QStringLiteral(", CNPJ/CPF ") + (d.cnpj.isEmpty() ? QStringLiteral("em branco") : d.cnpj);
    }

private:
    struct TParte {
        QString data, nome;
    };
    // The trimmed fields are joined with a 0x1f separator, so padding differences do not split a
    // key and one field cannot run into the next.
    static QString Chave(const QString& cnpj, const QString& serie, const QString& numero)
    {
        return cnpj.trimmed() + QChar(0x1f) + serie.trimmed() + QChar(0x1f) + numero.trimmed();
    }
    void Le()
    {
        m_lido = true;
        // When the same key appears more than once, the first staged row is kept.
        m_dm.Tipo50.Percorre([this](const TReg50& r) {
            const QString chave = Chave(r.CGC, r.SerieNf, r.numnf);
            if (!m_notas.contains(chave))
                m_notas.insert(chave, {r.DataEmissao.v, r.NomeEmiDest.v.trimmed()});
        });
        for (const TReg70& r : m_dm.Tipo70.linhas) {
            const QString chave = Chave(r.CGC, r.Serie, r.Numero);
            if (!m_conhecimentos.contains(chave))
                m_conhecimentos.insert(chave, {r.DataEmissao.v, r.NomeEmiDest.v.trimmed()});
        }
    }

    TDMSintegra& m_dm;
    bool m_lido = false;
    QHash<QString, TParte> m_notas, m_conhecimentos;
};

} // namespace

// QSaveFile writes to a temporary file, so either the checked file replaces caminho whole or the
// old content stays untouched.
void PGravaArquivoConferido(TDMSintegra& dm, const TCabecalhoSintegra& cabecalho, const QString& caminho, bool geraTron,
                            const std::function<void(const QString&, int, int)>& progresso)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ESintegra{arquivo.errorString()};
    try {
        // The file is written entirely to memory first, so the validator sees all of it before
        // anything reaches disk.
        QBuffer memoria;
        memoria.open(QIODevice::WriteOnly);
        TEscritorSintegra escritor(dm, memoria, cabecalho);
        escritor.Progresso = progresso;
        escritor.PGravaTudo();
        TNomesDocumentos nomes(dm);
        TValidadorSintegra validador;
        // The validator asks for a name only when it reports a document, so nomes reads the staged
        // rows only then.
        validador.NomeiaDocumento = [&nomes](const TDocumentoSintegra& d) { return nomes.Nome(d); };
        const QStringList problemas = validador.Valida(memoria.data());
        if (!problemas.isEmpty())
            throw ESintegra{FTextoProblemasArquivo(problemas)};
        // A short write is treated as a failure.
        if (arquivo.write(memoria.data()) != memoria.data().size())
            throw ESintegra{arquivo.errorString()};
        // This runs inside the try, so an exception from PGeraXmlTron also discards the file.
        if (geraTron)
            dm.PGeraXmlTron(caminho);
    } catch (...) {
        // Any exception discards the temporary file and is rethrown unchanged.
        arquivo.cancelWriting();
        throw;
    }
    // Commit moves the temporary file onto caminho. Its failure is reported with the file's error
    // text.
    if (!arquivo.commit())
        throw ESintegra{arquivo.errorString()};
}

} // namespace PreparoSintegra
