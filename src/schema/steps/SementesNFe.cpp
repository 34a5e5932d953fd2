#include "schema/steps/SementesNFe.h"

#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "schema/AtualizaBaseDados.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace {

int ProximoCodigo(TQuery& q, const QString& tabela)
{
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM ") + tabela);
    q.Open();
    const int codigo = q.Fields(0).AsInteger();
    q.Close();
    return codigo;
}

} // namespace

void PAlteraParaNFeImp(TAtualizaBaseDados& a)
{
    TQuery q;
    q.SetConnection(a.Conexao());
    // The branch code is qualified: both tables carry it.
    q.SQL().SetText(QStringLiteral("SELECT PARANFE.CODEMPRESA, PARANFE.DIRETORIOXSD FROM FILIAIS "
                                   "INNER JOIN PARANFE ON FILIAIS.CODEMPRESA = PARANFE.CODEMPRESA "
                                   "ORDER BY PARANFE.CODEMPRESA"));
    q.Open();
    std::vector<std::pair<QString, QVariant>> filiais;
    for (; !q.Eof(); q.Next())
        filiais.emplace_back(q.Fields(0).AsString(), q.Fields(1).Value());
    q.Close();
    if (filiais.empty())
        return;

    try {
        ConfirmaTransacaoDbx(a.Conexao());
        IniciaTransacaoDbx(a.Conexao());
        for (const auto& [empresa, diretorio] : filiais) {
            for (const QString versao : {QStringLiteral("1.10"), QStringLiteral("2.00")}) {
                q.Close();
                q.SQL().SetText(QStringLiteral("SELECT CODIGO FROM PARANFEIMP WHERE CODEMPRESA = :P0 AND VERSAOLAYOUT = :P1"));
                q.ParamByName(QStringLiteral("P0")).SetValue(empresa);
                q.ParamByName(QStringLiteral("P1")).SetValue(versao);
                q.Open();
                const bool existe = !q.IsEmpty() && !q.Fields(0).AsString().trimmed().isEmpty();
                q.Close();
                if (existe)
                    continue;

                const int codigo = ProximoCodigo(q, QStringLiteral("PARANFEIMP"));
                q.SQL().SetText(QStringLiteral("INSERT INTO PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) "
                                               "VALUES (:P0, :P1, :P2, :P3)"));
                q.ParamByName(QStringLiteral("P0")).SetValue(codigo);
                q.ParamByName(QStringLiteral("P1")).SetValue(empresa);
                q.ParamByName(QStringLiteral("P2")).SetValue(versao);
                q.ParamByName(QStringLiteral("P3")).SetValue(diretorio);
                q.ExecSQL();

                const QString arquivos[] = {QStringLiteral("leiauteNFe_v") + versao + QStringLiteral(".xsd"),
                                            QStringLiteral("procNFe_v") + versao + QStringLiteral(".xsd")};
                for (int ordem = 1; ordem <= 2; ++ordem) {
                    const int codXsd = ProximoCodigo(q, QStringLiteral("PARANFEIMPXSD"));
                    q.SQL().SetText(QStringLiteral("INSERT INTO PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, "
                                                   "NOMEARQUIVO) VALUES (:P0, :P1, :P2, :P3, :P4)"));
                    q.ParamByName(QStringLiteral("P0")).SetValue(codXsd);
                    q.ParamByName(QStringLiteral("P1")).SetValue(empresa);
                    q.ParamByName(QStringLiteral("P2")).SetValue(codigo);
                    q.ParamByName(QStringLiteral("P3")).SetValue(ordem);
                    q.ParamByName(QStringLiteral("P4")).SetValue(arquivos[ordem - 1]);
                    q.ExecSQL();
                }
            }
        }
        ConfirmaTransacaoDbx(a.Conexao());
    } catch (const Exception& e) {
        // fbRegistraErro rolls the open transaction back.
        a.fbRegistraErro(QStringLiteral("PAlteraParaNFeXSDv200"),
                         QStringLiteral("Erro na atualização ParaNFeImp e ParaNFeImpXsd : ") + e.Message());
    }
}
