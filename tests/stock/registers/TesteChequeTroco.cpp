// Change cheques: a checkbook typed cheque after cheque, the duplicate and
// post-dated checks, the emitted lock, the alteration of the date only, and
// the access levels from the opening.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/RelatorioPosto.h"
#include "stock/registers/FChequeTroco.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class ChequeTroco : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO DO BRASIL')"));
        Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN) values ('0001', '00123')"));
        Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '00123', '5555', "
                               "'01')"));
        Executa(QStringLiteral("insert into PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE) values ('01', '0001', "
                               "'00123', '5555', '900')"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    void Abre()
    {
        t.f = new TFChequeTroco;
        t.f->show();
    }
    QString Botoes()
    {
        QString r;
        for (const char* b : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"})
            r += t.Bt(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return r;
    }
    int Conta() { return Valor(QStringLiteral("select count(*) from CHEQUETROCO")).toInt(); }
    TTelaTeste<TFChequeTroco> t;
    TGravadorMensagens m_msgs;
};

TEST_F(ChequeTroco, TalaoDuplicadosEPreDatado)
{
    NivelDeAcesso(QStringLiteral("3"));
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("1"));
    t.Preenche(QStringLiteral("123"));
    EXPECT_EQ(t.Campo("CodBanco")->text(), QStringLiteral("0001"));
    EXPECT_EQ(t.Campo("CodAgencia")->text(), QStringLiteral("00123"));
    t.Preenche(QStringLiteral("5555"));
    t.Preenche(QStringLiteral("101"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DtCadastro"));
    t.Clica("BtOk");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODBANCO || CODAGENCIA || CONTA || NUMCHEQUE || EMITIDO || '[' || CONTROLE || "
                                   "']' from CHEQUETROCO")).toString(),
              QStringLiteral("0001001235555101N[]"));
    // Only the number is asked for the next cheque of the checkbook.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NumCheque"));
    t.Preenche(QStringLiteral("102"));
    t.Clica("BtOk");
    EXPECT_EQ(Conta(), 2);
    struct Caso {
        const char* numero;
        const char* mensagem;
    };
    const Caso casos[] = {{"900", "Já existe um cheque pré-datado cadastrado com esses dados."},
                          {"101", "Cheque Troco já cadastrado."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        m_msgs.registros.clear();
        t.Campo("NumCheque")->setFocus();
        t.Campo("NumCheque")->clear();
        t.Preenche(QString::fromLatin1(c.numero));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(Conta(), 2);
}

TEST_F(ChequeTroco, EmitidoTravadoEAlteracaoSoDaData)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO, CONTROLE) values ('01', '0001', '00123', '5555', '7', '2026-01-01', 'S', 'T1')"));
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO, CONTROLE) values ('01', '0001', '00123', '5555', '8', '2026-01-01', 'N', 'T2')"));
    Abre();
    // By key.
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    t.Preenche(QStringLiteral("123"));
    t.Preenche(QStringLiteral("5555"));
    t.Preenche(QStringLiteral("7"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O cheque não pode ser alterado ou excluido porque ele já foi "
                                                          "emitido!")});
    // From the search list.
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F8);
    ASSERT_TRUE(t.f->GridCheque->isVisible());
    t.f->GridCheque->setCurrentCell(0, 0);
    t.Enter();
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O cheque não pode ser alterado ou excluido porque ele já foi "
                                                          "emitido!")});
    EXPECT_EQ(Conta(), 2);
    // The other one: only its date changes, its control stays.
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F8);
    t.f->GridCheque->setCurrentCell(1, 0);
    t.Enter();
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DtCadastro"));
    t.Campo("DtCadastro")->setText(QStringLiteral("05/02/2026"));
    t.Clica("BtOk");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select extract(month from DTCADASTRO) || CONTROLE || EMITIDO from CHEQUETROCO where "
                                   "NUMCHEQUE = '8'")).toString(),
              QStringLiteral("2T2N"));
}

TEST_F(ChequeTroco, NiveisNaAberturaEAposCancelar)
{
    struct Caso {
        const char* nivel;
        const char* botoes;
    };
    const Caso casos[] = {{"3", "111111"}, {"2", "110111"}, {"1", "000101"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        Abre();
        EXPECT_EQ(Botoes(), QString::fromLatin1(c.botoes));
        t.Tecla(Qt::Key_F5);
        t.Clica("BtCancelar");
        EXPECT_EQ(Botoes(), QString::fromLatin1(c.botoes));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

namespace {

class TSaidaLinhas : public TSaidaRelatorio
{
public:
    explicit TSaidaLinhas(QStringList* linhas, QString* titulo) : m_linhas(linhas), m_titulo(titulo) {}
    bool Inicia(const QString&) override
    {
        *m_titulo = Title1;
        return true;
    }
    void DefineTitulo(const QString&) override {}
    void Coluna(const QString& texto, int coluna, bool fimLinha) override
    {
        m_atual = m_atual.leftJustified(coluna, QLatin1Char(' ')) + texto;
        if (fimLinha) {
            *m_linhas << m_atual;
            m_atual.clear();
        }
    }
    void Finaliza() override {}

private:
    QStringList* m_linhas;
    QString* m_titulo;
    QString m_atual;
};

} // namespace

TEST_F(ChequeTroco, ListagemDeTodasAsFiliais)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO) values ('02', '0001', '00123', '5555', '20', '2026-01-02', 'S')"));
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, DTCADASTRO, "
                           "EMITIDO) values ('01', '0001', '00123', '5555', '10', '2026-01-01', 'N')"));
    QStringList linhas;
    QString titulo;
    const TImpressaoRelatorioPosto anterior = ImpressaoRelatorioPosto();
    TImpressaoRelatorioPosto impressao;
    impressao.PerguntaDestino = [](QWidget*, const QString&) { return QStringLiteral("I"); };
    impressao.CriaSaida = [&](QWidget*) -> std::unique_ptr<TSaidaRelatorio> {
        return std::make_unique<TSaidaLinhas>(&linhas, &titulo);
    };
    DefineImpressaoRelatorioPosto(impressao);
    Abre();
    t.Tecla(Qt::Key_F6);
    DefineImpressaoRelatorioPosto(anterior);
    EXPECT_EQ(titulo, QStringLiteral("Relatorio de Cheques Troco"));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("      0001  10            00123         5555         01/01/2026    Não"),
                                   QStringLiteral("      0001  20            00123         5555         02/01/2026    Sim")}));
}
