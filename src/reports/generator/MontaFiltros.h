#pragma once

// Os controles dos parâmetros de um layout do gerador de relatórios,
// montados num painel dado e devolvidos como valores da linguagem.

#include "reports/generator/ConsultasGRel.h"
#include "reports/generator/ExecucaoRelatorio.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

class QWidget;
class QComboBox;
class QLabel;
class QTabWidget;

// Um conjunto de controles, na ordem de criação.
struct TConjuntoFiltros {
    struct Entrada {
        QString nome;
        QPointer<QObject> objeto;
    };
    int numero = 0;
    std::vector<Entrada> entradas;
    // A lista de escolha de cada parâmetro que tem uma: chave e texto de cada linha.
    struct Lista {
        QString parametro, descricao;
        QStringList chaves;
    };
    std::vector<Lista> listas;
};

class TFGRelMontaFiltros : public QObject
{
    Q_OBJECT
public:
    explicit TFGRelMontaFiltros(QObject* dono = nullptr);
    ~TFGRelMontaFiltros() override;

    TConjuntoFiltros* FMontaFiltros(const std::vector<TDefParametro>& grade, QWidget* painel);
    // As verificações de saída de cada controle, em ordem, até a primeira falha.
    bool FValidaFiltros(TConjuntoFiltros* conjunto);
    TValoresParametros FValoresFiltros(TConjuntoFiltros* conjunto) const;
    void PLiberaFiltros(TConjuntoFiltros* conjunto);

    // O conjunto de um controle criado, e o nome do parâmetro dele.
    TConjuntoFiltros* FConjuntoDoControle(QObject* controle) const;
    QString FNomeDoObjeto(TConjuntoFiltros* conjunto, QObject* objeto) const;
    QObject* FObjetoPorNome(TConjuntoFiltros* conjunto, const QString& nome) const;
    // A verificação de saída do controle (as de código, texto e data); true quando passa.
    bool FVerificaSaida(QObject* controle);

private:
    void PCriaParametro(int topo, int larguraRotulo, TConjuntoFiltros& conjunto, const TDefParametro& def, QWidget* pai);
    const TConjuntoFiltros::Lista* FLista(TConjuntoFiltros* conjunto, const QString& parametro) const;
    bool CodigoExit(TConjuntoFiltros* conjunto, const QString& nome, QObject* controle);
    bool TextoExit(TConjuntoFiltros* conjunto, const QString& nome, QObject* controle);
    bool DataExit(TConjuntoFiltros* conjunto, const QString& nome, QObject* controle);
    void LookupClick(TConjuntoFiltros* conjunto, const QString& nome, QComboBox* lista);

    std::vector<std::unique_ptr<TConjuntoFiltros>> m_registro;
};
