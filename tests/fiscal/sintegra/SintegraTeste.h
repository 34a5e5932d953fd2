/*
 * Shared fixture for the Sintegra tests. SetUp points the program folder at the test's temporary
 * folder, sets the movement date to the end of March and fills the template database with the
 * branch's data and parameters, cities, tax situations, two products, the operations, one
 * customer, supplier and carrier, and the month's invoices. Tests then call Gera, which runs
 * PGeraRegistros on a new TDMSintegra, with Opcoes by default, and Escreve, which writes that
 * module's records into memory through TEscritorSintegra. NotaSaida adds more issued invoices
 * before Gera, and TearDown clears the program folder before the base teardown.
 */
#pragma once

// The month of March 2024 of the template database's branch "01": issued
// NF-e 000123 (two items), cancelled 000124 with insurance, series-D invoices
// 000101 and 000105, and received invoice 4321 from MG with its FOB freight
// bill 777 from an SP carrier.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"

#include <QBuffer>
#include <memory>

#include <QDate>

class SintegraTeste : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first so the database exists before anything is written to it.
        CadastroTeste::SetUp();
        // Settings read from the program folder, such as the ini file one test writes, then live
        // in the test's own temporary folder.
        DefinePastaPrograma(PastaTemporaria());
        LoginContext().DataMovimento = QStringLiteral("31/03/2024");
        Executa(QStringLiteral(
            "update FILIAIS set NOMEEMPRESA = 'POSTO MODELO', RAZAOSOCIAL = 'AUTO POSTO MODELO LTDA', "
            "CGC = '11222333000181', INSCEST = '110042490114', CIDADE = 'SAO PAULO', ESTADO = 'SP', "
            "ENDERECO = 'AV BRASIL, 1500', BAIRRO = 'CENTRO', CEP = '01234-567', TELEFONE = '(11) 3456-7890', "
            "USARIPI = 'N' where CODEMPRESA = '01'"));
        // Tests that expect the out-of-state operation warning rely on this 'S'. One case of
        // TratamentosDasNotasEmitidas sets it to 'N'.
        Executa(QStringLiteral("update PARAFAT set AVISARNOPERRO = 'S'"));
        Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'UBERABA', 'MG')"));
        // "update or insert ... matching" works whether or not the template database already has
        // these tax situations.
        Executa(QStringLiteral("update or insert into CST (CODTRIBUT, ISENTOOUTRAS) values ('000', '1') matching (CODTRIBUT)"));
        Executa(QStringLiteral("update or insert into CST (CODTRIBUT, ISENTOOUTRAS) values ('020', '1') matching (CODTRIBUT)"));
        Executa(QStringLiteral("insert into CLASFISC (CODCLASFIS, CODIGONCM) values ('001', '27101932')"));
        Executa(QStringLiteral(
            "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODCLASFIS, CODTRIBUT00, ALIQICMSREG00, "
            "BASEICMSREG00, PRECO) values ('000010', 'OLEO MOTOR 1L', 'UN', '001', '000', 18, 100, 29.9)"));
        Executa(QStringLiteral(
            "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODTRIBUT00, ALIQICMSREG00, BASEICMSREG00, "
            "PRECO) values ('000020', 'FILTRO, AR', 'UN', '020', 18, 100, 40)"));
        // The template's sample operations are removed, so 001 (exits, 5102) and 002 (entries,
        // 1102) are the only operations the invoices below can use.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERALIVROS, GERALIVROIPI, NOP) values ('001', '1', '1', '5102')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERALIVROS, GERALIVROIPI, NOP) values ('002', '1', '1', '1102')"));
        Executa(QStringLiteral(
            "insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO, CODCIDADE) values "
            "('00000001', 'COMERCIAL ALFA', 'J', '33444555000181', '111222333444', 'SP', '00001')"));
        Executa(QStringLiteral(
            "insert into FORNECE (CODFORNEC, NOME, CGCCPF, INSCEST, ESTADO, CODCIDADE) values "
            "('000001', 'DISTRIBUIDORA BETA', '44555666000181', '0623456789012', 'MG', '00002')"));
        // The carrier's state registration is left empty.
        Executa(QStringLiteral(
            "insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, INSCEST, ESTADO, CODCIDADE) values "
            "('0001', 'TRANSPORTES GAMA', '55666777000181', '', 'SP', '00001')"));
        // Issued NF-e 000123 (two items), cancelled 000124, series D 000101 and 000105.
        const QString nota = QStringLiteral(
            "insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, NOP, TOTALNF, "
            "BASEICM, TOTALICM, CANCELADO, SEGURO) values ('01', :P1, :P2, :P3, '001', '00000001', '5102', :P4, "
            ":P5, :P6, :P7, :P8)");
        // Columns after the date: total, base, ICMS, cancelled flag and insurance. For 000123 the
        // base 124 equals 100 from the first item plus 60 % of the second's 40, and 22.32 is 18 %
        // of 124.
        Executa(nota, {"000123", "1", QDate(2024, 3, 15), 140.0, 124.0, 22.32, "N", 0.0});
        Executa(nota, {"000124", "1", QDate(2024, 3, 15), 5.0, 0.0, 0.0, "S", 5.0});
        Executa(nota, {"000101", "D1", QDate(2024, 3, 20), 50.0, 50.0, 9.0, "N", 0.0});
        Executa(nota, {"000105", "D1", QDate(2024, 3, 20), 30.0, 30.0, 5.4, "N", 0.0});
        // Both series-1 NF-e get a COMPLNFE row with STATUSPROC '100'; the series-D invoices get
        // none.
        for (const char* n : {"000123", "000124"})
            Executa(QStringLiteral("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUSPROC) values ('01', :P1, '1', '100')"),
                    {QString::fromLatin1(n)});
        const QString item = QStringLiteral(
            "insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, QTDEUNIDPADRAO, PRECOUNIT, "
            "ALIQICM, BASEICM, CODTRIBUT) values ('01', :P1, :P2, :P3, :P4, :P5, :P6, :P7, 18, :P8, :P9)");
        Executa(item, {"000123", "1", 1, "000010", 2.0, 2.0, 50.0, 100.0, "000"});
        Executa(item, {"000123", "1", 2, "000020", 1.0, 1.0, 40.0, 60.0, "020"});
        Executa(item, {"000101", "D1", 1, "000020", 1.0, 1.0, 50.0, 100.0, "000"});
        Executa(item, {"000105", "D1", 1, "000020", 1.0, 1.0, 30.0, 100.0, "000"});
        // Received invoice 4321 from MG with its FOB freight bill 777.
        Executa(QStringLiteral(
            "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, DT_EMISSAO, DT_ENTRADA, CODOPER, "
            "NOP, TOTALNF, DESCPERC, BASEICM, TOTALICM, FRETECONHEC, BASEICMCONHEC, ICMCONHEC, NOPFRETECONHEC, "
            "NUMEROCONHEC, SERIEFRETECONHEC, ESPECIECONHEC, CIFFOB, SITFRETECONHEC, CODTRANSPT) values ('01', "
            "'000001', '4321', '1', '', '2024-03-16', '2024-03-18', '002', '6102', 81, 10, 81, 14.58, 100, 100, 12, "
            "'1353', '777', '1', 'CTR', 'F', '1', '0001')"));
        Executa(QStringLiteral(
            "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, DESCVLR, BASEICM, "
            "ALIQICM, CODTRIBUT) values ('01', '4321', '000001', '000010', 10, 10, 1, 100, 18, '000')"));
    }
    void TearDown() override
    {
        // The folder is reset so a later test does not read this test's temporary folder.
        DefinePastaPrograma(QString());
        CadastroTeste::TearDown();
    }
    // The month's options with the warnings on and the fiscal printers off.
    static TOpcoesSintegra Opcoes()
    {
        // The period covers March, to match the movement date and the fixture's invoices.
        TOpcoesSintegra o;
        o.DataIni = QStringLiteral("01/03/2024");
        o.DataFim = QStringLiteral("31/03/2024");
        o.ckECF = false;
        // With MostraMensagens on, warnings are collected in Divergencias; with it off they stay
        // empty, as AvisosUmaVezEProdutoAvulso checks.
        o.MostraMensagens = true;
        return o;
    }
    std::unique_ptr<TDMSintegra> Gera(const TOpcoesSintegra& o = Opcoes())
    {
        // A fresh module for each call, so records from an earlier generation never mix in; the
        // caller owns it.
        auto dm = std::make_unique<TDMSintegra>();
        dm->PGeraRegistros(o);
        return dm;
    }
    static QByteArray Escreve(TDMSintegra& dm)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        // The writer's header data is fixed, so every test's file is comparable byte for byte.
        TEscritorSintegra e(dm, b, {QStringLiteral("1134567890"), QStringLiteral("1134567890"), QStringLiteral("01500"),
                                    QStringLiteral("JOAO DA SILVA"), false});
        e.PGravaTudo();
        return b.data();
    }
    // Another issued invoice of customer 00000001 on 15/03/2024 (NOP 5102).
    void NotaSaida(const QString& numero, const QString& serie, const QList<double>& precos, const QString& cliente = QStringLiteral("00000001"),
                   const QString& produto = QStringLiteral("000010"), double totalNf = 0)
    {
        // A totalNf of 0 means the total is the sum of the prices. With no prices and a total
        // given, only the header is written.
        double total = totalNf;
        if (total == 0)
            for (double p : precos)
                total += p;
        Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, NOP, "
                               "TOTALNF, CANCELADO) values ('01', :P1, :P2, '2024-03-15', '001', :P3, '5102', :P4, 'N')"),
                {numero, serie, cliente, total});
        // Each price becomes one item, numbered from 1, with quantity 1, base 100, rate 18 and
        // situation 000.
        for (int i = 0; i < precos.size(); ++i)
            Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, "
                                   "QTDEUNIDPADRAO, PRECOUNIT, ALIQICM, BASEICM, CODTRIBUT) values ('01', :P1, :P2, "
                                   ":P3, :P4, 1, 1, :P5, 18, 100, '000')"),
                    {numero, serie, i + 1, produto, precos[i]});
    }

};
