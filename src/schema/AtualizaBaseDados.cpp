#include "schema/AtualizaBaseDados.h"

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

void TAtualizaBaseDados::PExecutaPasso(const QString& nome, bool grava, const TCorpoPasso& corpo,
                                       const TFormaPasso& forma)
{
    if (!forma.semStatus)
        Status(0, nome);
    m_executados.append(nome);
    if (!forma.semTransacao)
        IniciaTransacaoDbx(Conexao());
    bool escapou = false;
    try {
        if (corpo)
            corpo(*this);
    } catch (const std::exception& e) {
        // A step's guard swallows what escapes its primitives; a few steps
        // show it.
        escapou = true;
        if (forma.avisaExcecao) {
            const auto* ex = dynamic_cast<const Exception*>(&e);
            MostraAviso(QStringLiteral("Erro :") + (ex ? ex->Message() : QString::fromLocal8Bit(e.what())));
        }
    } catch (...) {
        escapou = true;
    }
    if (escapou && forma.gravaSoSemExcecao) {
        CancelaTransacaoDbx(Conexao());
        return;
    }
    PFinalizaScript(nome, grava && static_cast<bool>(corpo));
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
            if (passo.sistema && sistema != QLatin1String(passo.sistema))
                continue;
            const QString nome = QString::fromUtf8(passo.nome);
            // A step whose body is not written yet is left pending: recording
            // it would keep it from ever running once its body exists.
            const TCorpoPasso corpo = CorpoDoPasso(nome);
            if (corpo && FScriptPendente(nome))
                PExecutaPasso(nome, passo.grava, corpo, FormaDoPasso(nome));
        }
        LiberaComandoCompartilhado();
        return true;
    } catch (const std::exception& e) {
        LiberaComandoCompartilhado();
        const auto* ex = dynamic_cast<const Exception*>(&e);
        m_motivo = QStringLiteral("Erro na atualização do banco de dados") + QChar(13) + QStringLiteral("Motivo: ")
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
