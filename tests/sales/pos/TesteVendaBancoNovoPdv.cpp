// The first sales of a new station, on the database the creation routine
// made and nothing else: a salesman and the user's link to him, a shop
// product taxed in full (CST 000, 18 % on a base of 100 %, as the product
// register writes it), the shift opened for the salesman by the shift
// opening's writer, and the sales screen's default operation set on its
// configuration dialog to the example sale operation the new database
// brings. Two sales keyed on the screen and closed in cash (F12) carry the
// product's ICMS and the user's salesman, and are numbered by the station
// (00000001, 00000002) without the number typed.
#include "ConfigPdvTeste.h"
#include "PdvTeste.h"

#include "fuel/shifts/GravaAbreTurno.h"

#include <gtest/gtest.h>

namespace {

class VendaBancoNovoPdv : public PdvTelaTeste
{
protected:
    // The registers: the salesman (salesman register), the signed-on user
    // linked to him (users register) and the product (product register).
    void Cadastros()
    {
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, ATIVO, COMISSAO) values ('0002', 'MARIA', 'S', 3)"));
        Executa(QStringLiteral("update CADUSUA set CODVENDEDOR = '0002' where USUARIO = 'ADMIN'"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADEENT, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, "
                               "TIPOPROD, PRECO, SUBSTRIB, ALIQICMSREG00, BASEICMSREG00, CODTRIBUT00) values ('000001', "
                               "'FILTRO DE OLEO', 'UN', 'UN', '000001', 'S', 0, 'T', 100, 'N', 18, 100, '000')"));
        TFrentistaTurno turno;
        turno.CodEmpresa = QStringLiteral("01");
        turno.CodTurno = QStringLiteral("01");
        turno.DataIni = turno.DataFim = QDate::currentDate();
        turno.HoraIni = QStringLiteral("00:00:00");
        turno.HoraFim = QStringLiteral("23:59:59");
        TGravaAbreTurno(ZeZidivud.get()).GravaAbertura(turno, {QStringLiteral("0002")}, QString());
    }
    // The manager's configuration: the example sale operation as the
    // default and the shop's stock not checked yet; the numbering of the
    // sales is left as the new database brings it.
    void Configura()
    {
        Abre();
        m_msgs.registros.clear();
        int configuracoes = 0;
        m_msgs.aoAbrirDialogo = [&configuracoes](QDialog* d) {
            if (d->objectName() != QLatin1String("FCoPDVNF"))
                return;
            ++configuracoes;
            PreencheConfigPdvEstacaoNova(d, QStringLiteral("1"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        };
        t.Clica("BtConfig");
        m_msgs.aoAbrirDialogo = nullptr;
        ASSERT_EQ(configuracoes, 1);
        ASSERT_EQ(Valor(QStringLiteral("select TPOPPAD from PARAFAT")).toString(), QStringLiteral("001"));
        ASSERT_EQ(Valor(QStringLiteral("select NUMERARPDVAUTO from PARAFAT")).toString(), QStringLiteral("S"));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
        m_msgs.registros.clear();
    }
    // One sale keyed on the grid: the code, Enter, the quantity, Enter; then
    // F12 and, on "Finalizar Venda", the cash and F12.
    void Vende(const QString& quantidade, const QString& dinheiro)
    {
        int fechamentos = 0;
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFPDVEnc*>(d);
            if (!f)
                return;
            ++fechamentos;
            EncerraComDinheiro(f, dinheiro);
        };
        Grade();
        Digita(QStringLiteral("1"));
        Digita(quantidade);
        t.Tecla(Qt::Key_F12);
        m_msgs.aoAbrirDialogo = nullptr;
        EXPECT_EQ(fechamentos, 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
};

} // namespace

TEST_F(VendaBancoNovoPdv, VendasLevamIcmsDoProdutoEVendedorDoUsuario)
{
    Cadastros();
    Configura();
    Abre();
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    t.Tecla(Qt::Key_F2);
    // The user's salesman is on the sale from its start.
    EXPECT_EQ(t.f->CodVendedor->text(), QStringLiteral("0002"));
    Vende(QStringLiteral("2"), QStringLiteral("200"));
    // The closing starts the next sale: the same salesman.
    EXPECT_EQ(t.f->CodVendedor->text(), QStringLiteral("0002"));
    Vende(QStringLiteral("1"), QStringLiteral("100"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPEDIDO || ':' || coalesce(CODVENDEDOR, '-') || ':' || "
                                   "cast(coalesce(COMISSAO, -1) as integer) || ':' || FATURADO || ':' || CODOPER, ' ') "
                                   "from (select * from PEDIDOC order by CODPEDIDO)")).toString(),
              QStringLiteral("00000001:0002:3:S:001 00000002:0002:3:S:001"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPEDIDO || ':' || cast(QUANTIDADE as integer) || ':' || "
                                   "cast(ALIQICM * 100 as integer) || ':' || cast(BASEICM * 100 as integer) || ':' || "
                                   "coalesce(CODTRIBUT, '-'), ' ') from (select * from PEDIDOI order by CODPEDIDO)"))
                  .toString(),
              QStringLiteral("00000001:2:1800:10000:000 00000002:1:1800:10000:000"));
}

// A station whose sales are not numbered by itself (NUMERARPDVAUTO empty or
// "N"): a sale keyed on the grid and closed with F12 without its number is
// refused on the number field, the closing form never opens and nothing is
// written.
TEST_F(VendaBancoNovoPdv, F12SemNumeroDaVendaRecusaSemGravar)
{
    Cadastros();
    Configura();
    Executa(QStringLiteral("update PARAFAT set NUMERARPDVAUTO = null"));
    Abre();
    t.Tecla(Qt::Key_F2);
    ASSERT_TRUE(t.f->CodPedido->isEnabled());
    ASSERT_EQ(t.f->CodPedido->text(), QString());
    int fechamentos = 0;
    m_msgs.aoAbrirDialogo = [&fechamentos](QDialog* d) {
        if (qobject_cast<TFPDVEnc*>(d)) {
            ++fechamentos;
            d->reject();
        }
    };
    Grade();
    Digita(QStringLiteral("1"));
    Digita(QStringLiteral("2"));
    m_msgs.registros.clear();
    t.Tecla(Qt::Key_F12);
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(fechamentos, 0);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Número do PDV não pode ficar em branco.")});
    EXPECT_EQ(t.f->focusWidget(), t.f->CodPedido);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI")).toInt(), 0);
}
