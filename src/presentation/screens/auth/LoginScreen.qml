pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// Signs in with an e-mail and a password, asks for a recovery e-mail, leads to the sign-up
// screen and lets the user go on as a guest. It never navigates after a sign-in: the gate
// replaces its whole navigator.
Page {
    id: screen

    objectName: "loginScreen"

    function submit() {
        controller.signIn(emailField.text, passwordField.text)
    }

    background: GradientBackground {}

    LoginController {
        id: controller

        context: screen
    }

    AuthLayout {
        anchors.fill: parent

        AuthHeader {
            Layout.fillWidth: true
            icon: "architecture"
            tileSize: 72
            title: Tr.appTitle
            subtitle: Tr.appSubtitle
        }

        AuthCard {
            Layout.fillWidth: true
            Layout.topMargin: 32

            AuthErrorBanner {
                objectName: "loginErrorBanner"
                Layout.fillWidth: true
                visible: controller.hasError
                text: controller.errorMessage
            }

            AuthField {
                id: emailField

                objectName: "loginEmail"
                Layout.fillWidth: true
                label: Tr.email
                hint: "name@example.com"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                error: controller.emailError
                onAccepted: passwordField.input.forceActiveFocus()
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: Tr.password
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: "#374151"
                    }

                    AuthLink {
                        objectName: "forgotPasswordLink"
                        text: Tr.forgotPassword
                        onClicked: controller.forgotPassword(emailField.text)
                    }
                }

                AuthField {
                    id: passwordField

                    objectName: "loginPassword"
                    Layout.fillWidth: true
                    hint: "••••••••"
                    secret: true
                    error: controller.passwordError
                    onAccepted: screen.submit()
                }
            }

            AuthButton {
                objectName: "loginSubmit"
                Layout.fillWidth: true
                text: Tr.signIn
                onClicked: screen.submit()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            spacing: 0

            Label {
                text: Tr.noAccount + " "
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: "#F2FFFFFF"
            }

            AuthLink {
                objectName: "signUpLink"
                text: "Sign Up"
                color: "white"
                onClicked: Navigation.openSignUp(screen)
            }
        }

        Button {
            objectName: "continueWithoutAccount"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            flat: true
            Material.foreground: "white"
            contentItem: RowLayout {
                spacing: 8

                Label {
                    text: Tr.continueWithoutAccount
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: "white"
                }

                AppIcon {
                    name: "arrowForward"
                    size: 18
                    color: "white"
                }
            }
            onClicked: {
                controller.continueAsGuest()
                Navigation.leaveSignIn(screen)
            }
        }
    }
}
