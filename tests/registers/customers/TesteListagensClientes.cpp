// Listings of the operator and country registers written to a file through
// the print destination dialog.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/customers/CadPaises.h"
#include "registers/customers/CdOpCel.h"

#include <QPushButton>

class ListagensClientes : public CadastroTeste
{
protected:
    // Printing forms are registered so the listing can open its destination dialog. The access
    // level and branch name are set before any register opens.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
    }
    // Lista sends the named report to a file and auto-clicks Imprimir in the print dialog. It
    // opens the register, presses F6 to list, requires that no message was shown, and returns the
    // written text.
    template <class TForm>
    QByteArray Lista(const QString& nomeRelatorio)
    {
        ListagemEmArquivo(nomeRelatorio);
        TGravadorMensagens gravador;
        gravador.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
        TTelaTeste<TForm> t;
        t.f = new TForm;
        t.f->show();
        t.Tecla(Qt::Key_F6);
        EXPECT_EQ(gravador.Textos(), QStringList());
        t.f->close();
        return Listagem();
    }
};

TEST_F(ListagensClientes, OperadorasEPaises)
{
    Executa(QStringLiteral("insert into OPERADORASCEL (CODOPCEL, NOME, EXTENSAOENDERECO) values ('007', 'TIM', 'tim.com.br')"));
    Executa(QStringLiteral("insert into PAISES (CODPAIS, NOMEPAIS) values ('0058', 'PARAGUAI')"));
    const QByteArray operadoras = Lista<TFCdOpCel>(QStringLiteral("FCdOpCel"));
    EXPECT_TRUE(operadoras.contains("Relatorio Operadoras de Celular")) << operadoras.toStdString();
    // The code "007" is padded to 10 characters. "TIM" is followed by 69 blanks, so the extension
    // starts 72 characters after the name begins.
    EXPECT_TRUE(operadoras.contains("007       TIM" + QByteArray(69, ' ') + "tim.com.br")) << operadoras.toStdString();
    const QByteArray paises = Lista<TFCadPaises>(QStringLiteral("FCADPAIS"));
    EXPECT_TRUE(paises.contains("Relatorio de Paises")) << paises.toStdString();
    EXPECT_TRUE(paises.contains("0058      PARAGUAI")) << paises.toStdString();
}
