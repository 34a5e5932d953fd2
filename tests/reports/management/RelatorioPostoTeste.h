#pragma once

// A station report form driven from its filter screen against the test
// database, its listing written to a file of the test's folder.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "printing/RegistroPrinting.h"

#include <QDialog>
#include <QRegularExpression>
#include <QPushButton>

class RelatorioPostoTeste : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        registerFuelReportsForms(registro);
        LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
        LoginContext().NomeSistema = QStringLiteral("Sistema de Teste");
        m_msgs.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    }
    // The printer settings are found under the form name's first eight characters.
    void ListagemDe(const QString& nomeForm) { ListagemEmArquivo(nomeForm.left(8)); }
    // The listing as lines, without the page's control codes and blanks at the end.
    QStringList Linhas() const
    {
        QStringList r;
        for (QString l : QString::fromLatin1(Listagem()).split(QStringLiteral("\r\n"))) {
            l.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            r << l;
        }
        return r;
    }
    QString Texto() const { return Linhas().join(QLatin1Char('\n')); }
    TGravadorMensagens m_msgs;
};
