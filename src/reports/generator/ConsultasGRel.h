#pragma once

// O que a tela do gerador de relatórios lê: as funções da linguagem, os
// layouts que o usuário pode usar e a grade de parâmetros de um layout.

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class TQueryBde;

// Uma linha da grade de parâmetros.
struct TDefParametro {
    QString parametro, tipo, tamanho, descricao, tabelaLookup, chaveLookup, campoListagem;
};

namespace ConsultasGRel {
// As funções da linguagem (GREL_FUNCOES), ainda fechadas: quem abre trata a
// base sem as tabelas do gerador.
std::unique_ptr<TQueryBde> Funcoes();
// Código e descrição dos layouts de todos e os do usuário (vazio: todos), por descrição.
QList<QPair<int, QString>> Layouts(const QString& usuario);
// Os parâmetros do layout, na sequência.
std::vector<TDefParametro> Parametros(int codLayout);
} // namespace ConsultasGRel
