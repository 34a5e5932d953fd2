/*
 * Reads the accounting parameters and keeps the "*DEFAULT*" print rows of RELATORP.
 * PGaranteConfiguracaoPadrao turns form class names into menu-option keys.
 * FOpcoesSemConfiguracaoPadrao then drops the keys that already have a row, and
 * PGravaConfiguracaoPadrao inserts the rest in one transaction, copying RLPADRAO's values.
 * FTextoConfiguracaoRelatorio is the parameterised query the printing code opens by name.
 */
#include "shell/ConfiguracaoRelatorios.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/Excecoes.h"
#include "core/RelatorioConfig.h"

TMascaraContabil FMascaraContabil(TSQLConnection* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select MASCARACTB, CONTASPORFILIAL from PARACTB"));
    q.Open();
    TMascaraContabil m;
    // With no PARACTB row the result is not per branch and has an empty mask.
    if (q.IsEmpty())
        return m;
    // Only "S", after trimming, turns on per-branch accounts. Any other value is false.
    m.contasPorFilial = q.FieldByName(QStringLiteral("CONTASPORFILIAL")).AsString().trimmed() == QLatin1String("S");
    m.mascara = q.FieldByName(QStringLiteral("MASCARACTB")).AsString().trimmed();
    return m;
}

QStringList FOpcoesSemConfiguracaoPadrao(TSQLConnection* conexao, const QString& sistema, QStringList opcoes)
{
    TQueryBdeDbExpress existentes(conexao);
    existentes.SQL().SetText(
        QStringLiteral("select OPCAOMENU from RELATORP where SISTEMA = :SISTEMA and CONFIGLOCAL = '*DEFAULT*'"));
    existentes.ParamByName(QStringLiteral("SISTEMA")).SetAsString(sistema);
    existentes.Open();
    // removeAll drops every copy of an option that already has its row, duplicates included.
    for (; !existentes.Eof(); existentes.Next())
        opcoes.removeAll(existentes.FieldByName(QStringLiteral("OPCAOMENU")).AsString().trimmed());
    return opcoes;
}

void PGravaConfiguracaoPadrao(TSQLConnection* conexao, const QString& sistema, const QStringList& opcoes)
{
    // With nothing to write, no transaction is started.
    if (opcoes.isEmpty())
        return;
    // Confirma is reached only after every insert has run. An exception from any ExecSQL leaves
    // the loop before it.
    TTransacao transacao(conexao);
    for (const QString& opcao : opcoes) {
        TQueryBdeDbExpress q(conexao);
        // The defaults row of the report, else the first one, as printing
        // itself falls back; without any, a 66-line form with 3-line margins.
        q.SQL().SetText(QStringLiteral(
            "insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, LINHASCABECALHO, "
            "LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, ESTILOWINDOWS, PAISAGEM, "
            "TAMFONTEWIN, ZOOM) "
            "select :SISTEMA, :OPCAO, '*DEFAULT*', '0', coalesce(p.TAMANHOFORM, 66), coalesce(p.LINHASCABECALHO, 3), "
            "coalesce(p.LINHASRODAPE, 3), coalesce(p.PORTA, ''), coalesce(p.IMPRESSORA, ''), "
            "coalesce(p.COMPRESSAO, ''), coalesce(p.NEGRITO, 'F'), coalesce(p.EXPANDIDO, 'F'), "
            "coalesce(p.XL_P, 'F'), 'F', 'F', 0, 0 "
            "from RDB$DATABASE left join (select first 1 * from RLPADRAO "
            "order by case when SISTEMA = :SISTEMA2 and OPCAOMENU = :OPCAO2 then 0 else 1 end, SISTEMA, OPCAOMENU) p "
            "on 1 = 1"));
        // The ordering inside the subquery needs the system and option again, under the names
        // SISTEMA2 and OPCAO2, so each value is bound twice.
        q.ParamByName(QStringLiteral("SISTEMA")).SetAsString(sistema);
        q.ParamByName(QStringLiteral("OPCAO")).SetAsString(opcao);
        q.ParamByName(QStringLiteral("SISTEMA2")).SetAsString(sistema);
        q.ParamByName(QStringLiteral("OPCAO2")).SetAsString(opcao);
        // Each execution inserts exactly one row. RDB$DATABASE has a single row, and the left join
        // on 1 = 1 keeps it when RLPADRAO is empty, so coalesce then supplies 66 and 3.
        q.ExecSQL();
    }
    transacao.Confirma();
}

QString FTextoConfiguracaoRelatorio()
{
    // The caller sets Sistema, OpcaoMenu and ConfigLocal before opening it.
    return QStringLiteral(
        "select *\nfrom RelatorP\nwhere\nSistema = :Sistema and\nOpcaoMenu = :OpcaoMenu and\nConfigLocal = :ConfigLocal");
}

void PGaranteConfiguracaoPadrao(TSQLConnection* conexao, const QString& sistema, const QStringList& classes)
{
    try {
        QStringList chaves;
        // nome is a copy, so dropping the leading 'T' does not touch the list. For example,
        // "TCad00018" becomes "Cad00018", and its first eight characters go to FOpcaoMenuFilial.
        for (QString nome : classes) {
            if (nome.startsWith(QLatin1Char('T')))
                nome.remove(0, 1);
            const QString chave = FOpcaoMenuFilial(conexao, nome.left(8));
            // Different classes can give the same key, and each key is kept once so no option is
            // inserted twice.
            if (!chaves.contains(chave))
                chaves << chave;
        }
        // The key list is reassigned here, so only options without a row reach the insert.
        chaves = FOpcoesSemConfiguracaoPadrao(conexao, sistema, chaves);
        PGravaConfiguracaoPadrao(conexao, sistema, chaves);
    } catch (const Exception&) {
        // The listings then simply use the rows the other terminal wrote.
    }
}
