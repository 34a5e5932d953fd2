/*
 * Reads and writes the data the open-cheque search works on, over the connection given at
 * construction. ClientesDoDocumento and ChequesEmAberto query by the CPF/CNPJ digits, while
 * Filiais and GravaCaminhos read and store each branch's database path. The static helpers format
 * a cheque's grid row, mask and validate the document, and point a connection at a branch's path
 * with the credentials DadosConexaoFiliais reads. Filiais supplies the paths AbreFilial opens, and
 * ChequesEmAberto can then run on a connection opened that way.
 */
#include "finance/ConsultasPesqCheques.h"

#include "core/FuncoesDocumento.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QDir>
#include <QSettings>

QStringList TConsultasPesqCheques::ClientesDoDocumento(const QString& digitos) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Several customers can share one document, so every match is returned.
    q.SQL().SetText(QStringLiteral("select CODCLIENTE, NOME from CLIENTE where CGCCPF = :PCgcCpf order by CODCLIENTE"));
    q.ParamByName(QStringLiteral("PCgcCpf")).SetAsString(digitos);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CODCLIENTE")).AsString() + QStringLiteral(" - ") +
                 q.FieldByName(QStringLiteral("NOME")).AsString();
    return r;
}

QList<TChequeEmAberto> TConsultasPesqCheques::ChequesEmAberto(const QString& empresa, const QString& cgcCpf) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The left join keeps cheques whose branch has no FILIAIS row, with NOMEEMPRESA then null;
    // coalesce makes a null LANCADO count as not posted, so only rows marked 'S' are left out.
    q.SQL().SetText(QStringLiteral(
        "select P.*, F.NOMEEMPRESA from PRETERC P left join FILIAIS F on F.CODEMPRESA = P.CODEMPRESA "
        "where P.CODEMPRESA = :PEmpresa and P.CGCCPF = :PCgcCpf and coalesce(P.LANCADO, '') <> 'S' "
        "order by P.CODEMPRESA, P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE, P.DT_EMISSAO"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCgcCpf")).SetAsString(cgcCpf);
    q.Open();
    QList<TChequeEmAberto> r;
    for (; !q.Eof(); q.Next()) {
        TChequeEmAberto c;
        c.banco = q.FieldByName(QStringLiteral("CODBANCO")).AsString().trimmed();
        c.nomeBanco = q.FieldByName(QStringLiteral("NOMEBANCO")).AsString().trimmed();
        c.agencia = q.FieldByName(QStringLiteral("CODAGEN")).AsString().trimmed();
        c.conta = q.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
        c.numero = q.FieldByName(QStringLiteral("NUMCHEQUE")).AsString().trimmed();
        c.historico = q.FieldByName(QStringLiteral("HISTORICO")).AsString();
        c.sacado = q.FieldByName(QStringLiteral("SACADO")).AsString();
        c.nomeEmpresa = q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString();
        // Read as a double; Linha later formats it with two decimals.
        c.valor = q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
        c.emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate();
        c.entrada = q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
        // Only a trimmed 'S' marks the cheque as returned; empty or any other value counts as not
        // returned.
        c.devolvido = q.FieldByName(QStringLiteral("CHDEVOLVIDO")).AsString().trimmed() == QLatin1String("S");
        r << c;
    }
    return r;
}

QList<TFilialCheques> TConsultasPesqCheques::Filiais() const
{
    TQueryBdeDbExpress f(m_conexao);
    f.SQL().SetText(QStringLiteral("select CODEMPRESA, NOMEEMPRESA, PATH from FILIAIS order by CODEMPRESA"));
    f.Open();
    QList<TFilialCheques> r;
    for (; !f.Eof(); f.Next())
        r.append({f.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                  f.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed(),
                  f.FieldByName(QStringLiteral("PATH")).AsString().trimmed()});
    return r;
}

void TConsultasPesqCheques::GravaCaminhos(const QList<TFilialCheques>& filiais) const
{
    // Every update runs inside this transaction, and Confirma is reached only after all of them
    // succeed; an exception from any ExecSQL skips it.
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    // Prepared once and reused with fresh parameters for each branch; a code that matches no row
    // simply updates nothing.
    q.SQL().SetText(QStringLiteral("update FILIAIS set PATH = :PPath where CODEMPRESA = :PEmpresa"));
    for (const TFilialCheques& f : filiais) {
        q.ParamByName(QStringLiteral("PPath")).SetAsString(f.caminho);
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(f.codigo);
        q.ExecSQL();
    }
    transacao.Confirma();
}

QStringList TConsultasPesqCheques::Linha(const TChequeEmAberto& c, const QString& filial)
{
    // The value uses a comma and no grouping, so 1234.5 becomes "1234,50"; a null date becomes an
    // empty cell.
    return {filial,
            c.banco + QStringLiteral(" - ") + c.nomeBanco,
            c.agencia,
            c.conta,
            c.numero,
            QString::number(c.valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')),
            c.emissao.isValid() ? c.emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            c.entrada.isValid() ? c.entrada.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            c.historico};
}

QString TConsultasPesqCheques::DocumentoComMascara(const QString& digitos)
{
    // Eleven digits are masked as a CPF: "12345678901" becomes "123.456.789-01".
    if (digitos.size() == 11)
        return digitos.left(3) + QLatin1Char('.') + digitos.mid(3, 3) + QLatin1Char('.') + digitos.mid(6, 3) +
               QLatin1Char('-') + digitos.mid(9, 2);
    // Fourteen digits are masked as a CNPJ: "12345678000195" becomes "12.345.678/0001-95".
    if (digitos.size() == 14)
        return digitos.left(2) + QLatin1Char('.') + digitos.mid(2, 3) + QLatin1Char('.') + digitos.mid(5, 3) +
               QLatin1Char('/') + digitos.mid(8, 4) + QLatin1Char('-') + digitos.mid(12, 2);
    return digitos;
}

void TConsultasPesqCheques::DadosConexaoFiliais(QString& usuario, QString& senha)
{
    // The main connection supplies the fallback credentials; when it is not found both defaults
    // are empty strings.
    TConexao* principal = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    // The ini file is read from the program folder, and a missing key falls back to the main
    // connection's value.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    usuario = ini.value(QStringLiteral("ConexaoFiliais/User_Name"), principal ? principal->Usuario() : QString())
                  .toString();
    senha = ini.value(QStringLiteral("ConexaoFiliais/Password"), principal ? principal->Senha() : QString()).toString();
}

bool TConsultasPesqCheques::DocumentoValido(const QString& digitos)
{
    // Empty input is refused, and any non-digit, a mask's dot or dash included, makes it invalid
    // before ValidaCpfCnpj runs.
    bool soDigitos = !digitos.isEmpty();
    for (const QChar c : digitos)
        soDigitos = soDigitos && c.isDigit();
    // More than 11 digits are checked as "J" and 11 or fewer as "F", so a 12- or 13-digit entry
    // goes to the CNPJ check.
    return soDigitos && ValidaCpfCnpj(digitos, digitos.size() > 11 ? QStringLiteral("J") : QStringLiteral("F"));
}

void TConsultasPesqCheques::AbreFilial(TConexao& conexao, const TFilialCheques& filial)
{
    QString usuario, senha;
    DadosConexaoFiliais(usuario, senha);
    // Closing first lets a connection already open on another branch be pointed at this one; the
    // credentials are read again on each call.
    conexao.Close();
    conexao.Configura(filial.caminho, usuario, senha);
    conexao.Open();
}

QString TConsultasPesqCheques::TextoConsultaFilial(const TFilialCheques& filial)
{
    return QStringLiteral(" Consultando Dados do Banco de Dados da filial ") + filial.codigo + QStringLiteral(" - ")
           + filial.nome + QStringLiteral(" em ") + filial.caminho + QStringLiteral("...");
}
