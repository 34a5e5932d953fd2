#include "schema/AtualizaBaseDados.h"

#include "core/Encerramento.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/Mensagens.h"
#include "schema/CriaBase.h"

namespace {

const QString ScriptBase = QStringLiteral("ATUALIZANDO BANCO 9.03A");

bool ScriptGravado(TConexao* conexao, const QString& nome)
{
    TQuery q;
    q.SetConnection(conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM SCRIPTS WHERE SCRIPT = :PSCRIPT"));
    q.ParamByName(QStringLiteral("PSCRIPT")).SetAsString(nome);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

bool TAtualizaBaseDados::FScriptBaseAplicado()
{
    if (ScriptGravado(Conexao(), ScriptBase))
        return true;
    m_motivo = QStringLiteral("Existem atualizações anteriores para serem rodadas. Entre em contato com o suporte");
    MsgAviso(m_motivo);
    return false;
}

bool TAtualizaBaseDados::FScriptPendente(const QString& nome)
{
    return !ScriptGravado(Conexao(), nome);
}

void TAtualizaBaseDados::PFinalizaScript(const QString& nome, bool grava)
{
    Status(0, QString());
    Status(1, QString());
    if (grava) {
        try {
            IniciaTransacaoDbx(Conexao());
            TQuery q;
            q.SetConnection(Conexao());
            q.SQL().SetText(QStringLiteral("INSERT INTO SCRIPTS VALUES (:SCRIPT) "));
            q.ParamByName(QStringLiteral("SCRIPT")).SetAsString(nome);
            q.ExecSQL();
        } catch (...) {
            // The step simply runs again at the next update run.
        }
    }
    ConfirmaTransacaoDbx(Conexao());
}

bool TAtualizaBaseDados::PExecutaPasso(const QString& nome, bool grava, const TCorpoPasso& corpo,
                                       const TFormaPasso& forma)
{
    if (!forma.semStatus)
        Status(0, nome);
    m_executados.append(nome);
    if (!forma.semTransacao)
        IniciaTransacaoDbx(Conexao());
    QString falha;
    bool escapou = false;
    try {
        if (corpo)
            corpo(*this);
    } catch (const std::exception& e) {
        escapou = true;
        const auto* ex = dynamic_cast<const Exception*>(&e);
        falha = ex ? ex->Message() : QString::fromLocal8Bit(e.what());
    } catch (...) {
        escapou = true;
        falha = QStringLiteral("erro desconhecido");
    }
    if (escapou) {
        // A step that did not reach its end is not done: what it left open
        // is rolled back (the logger does it), its name stays out of SCRIPTS
        // so that the next run tries it again, and the failure is logged
        // under the step's name.
        if (forma.avisaExcecao)
            MsgAviso(QStringLiteral("Erro :") + falha);
        fbRegistraErro(nome, QStringLiteral("Exceção: ") + falha);
        Status(0, QString());
        Status(1, QString());
        m_falhaPasso = nome + QStringLiteral(": ") + falha;
        return false;
    }
    PFinalizaScript(nome, grava && static_cast<bool>(corpo));
    return true;
}

bool TAtualizaBaseDados::PExecutaScripts()
{
    m_motivo.clear();
    try {
        if (!Conexao()->Connected())
            Conexao()->Open();
        if (!FScriptBaseAplicado())
            return false;
        CriaComandoCompartilhado();
        const QString sistema = CodigoSistemaAtualizacao();
        for (const TPassoAtualizacao& passo : ListaPassosAtualizacao()) {
            PVerificaEncerramento();
            if (passo.sistema && sistema != QLatin1String(passo.sistema))
                continue;
            const QString nome = QString::fromUtf8(passo.nome);
            // A step whose body is not written yet is left pending: recording
            // it would keep it from ever running once its body exists.
            const TCorpoPasso corpo = CorpoDoPasso(nome);
            if (corpo && FScriptPendente(nome) && !PExecutaPasso(nome, passo.grava, corpo, FormaDoPasso(nome))) {
                // The later steps build on the earlier ones: the run ends
                // at a step that failed.
                LiberaComandoCompartilhado();
                m_motivo = QStringLiteral("Erro na atualização do banco de dados") + QLatin1Char('\n')
                    + QStringLiteral("Motivo: ") + m_falhaPasso;
                MsgErro(m_motivo);
                return false;
            }
        }
        LiberaComandoCompartilhado();
        return true;
    } catch (const std::exception& e) {
        LiberaComandoCompartilhado();
        const auto* ex = dynamic_cast<const Exception*>(&e);
        m_motivo = QStringLiteral("Erro na atualização do banco de dados") + QLatin1Char('\n') + QStringLiteral("Motivo: ")
            + (ex ? ex->Message() : QString::fromLocal8Bit(e.what()));
        MsgErro(m_motivo);
        return false;
    }
}

QStringList ExecutaAtualizacaoHeadless(TSQLConnection* conexao)
{
    TMemTable tabErro;
    PreparaTabErro(tabErro);
    TAtualizaBaseDados atualizador(conexao, &tabErro);
    atualizador.SemJanela = true;
    QStringList erros;
    if (!atualizador.PExecutaScripts())
        erros << atualizador.Motivo();
    for (tabErro.First(); !tabErro.Eof(); tabErro.Next())
        erros << tabErro.FieldByName(QStringLiteral("Funcao")).AsString() + QStringLiteral(": ")
                + tabErro.FieldByName(QStringLiteral("Descricao")).AsString();
    return erros;
}

void RegistraAtualizadorNaCriacao()
{
    RegistraAtualizadorHeadless(&ExecutaAtualizacaoHeadless);
}
